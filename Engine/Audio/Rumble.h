#pragma once
// Short vibrations where the platform has them: the first haptic device SDL finds on the
// desktop (a game pad's rumble), the page's vibration API on the web. Without one, Pulse does
// nothing. The audio service owns it and keeps it behind the sound switch.
namespace Engine::Audio {

class Rumble {
public:
    Rumble() = default;
    ~Rumble();
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;

    // Looks for a device; false when there is none (nothing is logged as an error: most
    // desktops have none).
    bool Open();
    void Close();
    bool Available() const;
    // strength in [0, 1]; seconds is rounded to whole milliseconds.
    void Pulse(float strength, float seconds) const;

private:
    void* _haptic = nullptr;  // SDL_Haptic
    bool _subsystem = false;
};

}  // namespace Engine::Audio

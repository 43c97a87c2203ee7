// A car of the car wash: its clean progress drives the ring, the dirt and sparkle effects and,
// once clean, the whole clean picture; its small brush washes a disc without an upload.
#include "Brightyard/Gameplay/Car.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Brightyard/Gameplay/CleaningObject.h"
#include "Brightyard/Gameplay/SurfaceFixture.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Brightyard::Gameplay {
namespace {

// Each test gets a newly built car with the ring, both effects and the washable surface as its
// children, so progress and washed pixels from one test never reach the next.
class CarTest : public Testing::SurfaceFixture {
protected:
    void SetUp() override {
        Engine::Core::Object& object = scene.CreateObject("Car");
        Engine::Core::Object& ring = scene.CreateObject("Ring", &object.GetTransform());
        Engine::Core::Object& dirt = scene.CreateObject("Dirt", &object.GetTransform());
        Engine::Core::Object& sparkle = scene.CreateObject("Sparkle", &object.GetTransform());
        // The batch stays open until SetUp returns, so the references and flags assigned after
        // each AttachComponent are in place before it closes.
        Engine::Core::Scene::Batch batch(scene);
        surface =
            &MakeSurface<CleaningObject>("Box", {0, 1, 0}, {2, 1, 1}, [this](CleaningObject& made) {
                made.carRenderer = renderer;
                made.cleanTexture = clean;
                made.dirtyTexture = dirty;
            });
        // The car is never handed its surface here; it has to find it below itself, so this
        // parenting is what the first expectation of the progress test rests on.
        surface->GetTransform().SetParent(&object.GetTransform());
        car = &object.AttachComponent<Car>();
        car->progressBar = &ring.AttachComponent<UI::CircleProgress>();
        car->dirtyParticle = &dirt.AttachComponent<Engine::Particles::ParticleSystem>();
        car->cleanParticle = &sparkle.AttachComponent<Engine::Particles::ParticleSystem>();
        // With both effects kept from starting by themselves, one that plays was started by the
        // car.
        car->dirtyParticle->playOnCreate = false;
        car->cleanParticle->playOnCreate = false;
    }
    // Blue tells the pictures apart: 200 in the clean one, 10 in the dirty one, so a count of 256
    // * 256 means the whole picture is clean.
    int CleanPixels() const {
        return Testing::CountWhere(surface->GetCurrentColors32(), 256,
                                   [](int, int, const Testing::Rgba8& c) { return c.b == 200; });
    }

    const std::shared_ptr<Engine::Rendering::Texture> clean = Testing::Picture(256, 256, 200);
    const std::shared_ptr<Engine::Rendering::Texture> dirty = Testing::Picture(256, 256, 10);
    CleaningObject* surface = nullptr;
    Car* car = nullptr;
};

TEST_F(CarTest, ProgressDrivesTheRingTheEffectsAndAtTheEndThePicture) {
    EXPECT_EQ(car->cleaningObject, surface);  // found among its children
    EXPECT_TRUE(car->dirtyParticle->IsPlaying());
    EXPECT_FALSE(car->cleanParticle->IsPlaying());
    struct Case {
        float written, stored;
        bool clean;
    };
    // The cases run in order on one car. Values are clamped, -0.5 to 0 and 1.7 to 1; 0.989 and
    // 0.99 sit on either side of the clean threshold; the closing 0.2 shows that a cleaned car
    // goes back to ring and dirt.
    const Case cases[] = {{-0.5f, 0.0f, false}, {0.5f, 0.5f, false}, {0.989f, 0.989f, false},
                          {0.99f, 0.99f, true}, {1.7f, 1.0f, true},  {0.2f, 0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        car->SetCleanProgress(c.written);
        EXPECT_FLOAT_EQ(car->CleanProgress(), c.stored);
        EXPECT_EQ(car->IsCleaned(), c.clean);
        EXPECT_EQ(car->progressBar->GetObject().ActiveSelf(), !c.clean);
        EXPECT_FLOAT_EQ(car->progressBar->Progress(), c.stored);
        EXPECT_EQ(car->dirtyParticle->IsPlaying(), !c.clean);
        EXPECT_EQ(car->cleanParticle->IsPlaying(), c.clean);
        if (c.clean) {
            EXPECT_EQ(CleanPixels(), 256 * 256);
        }
    }
}

TEST_F(CarTest, ItsOwnBrushWashesARadius32DiscWithoutAnUpload) {
    // Building the surface already uploads its starting picture, so the test compares against this
    // count, not zero.
    const int uploads = surface->CurrentTexture()->ApplyCount();
    car->Clean({0.5f, 0.5f});
    // 3209 is the number of whole-pixel offsets with x * x + y * y <= 32 * 32, here around pixel
    // (128, 128).
    EXPECT_EQ(CleanPixels(), 3209);
    EXPECT_EQ(surface->CurrentTexture()->ApplyCount(), uploads);
}

}  // namespace
// A car shows its wash on its ring and nowhere else: a car without one does not load.
TEST(CarLoadTest, ACarWithoutItsProgressRingDoesNotLoad) {
    // Leaving the field out and setting it to null must both be refused.
    for (const char* fields : {R"({})", R"({"progressBar": null})"}) {
        Engine::Core::Scene scene("Cars");
        std::string error;
        const std::string text = std::string(R"({"objects": [{"name": "Car", "components": [
            {"type": "Brightyard::Gameplay::Car", "fields": )") +
                                 fields + "}]}]}";
        EXPECT_FALSE(
            Engine::Data::SceneFiles::LoadText(text, "prefabs/jobs/Car.json", scene, &error));
        for (const char* part :
             {"prefabs/jobs/Car.json", "object \"Car\"", "field \"progressBar\"", "required"})
            EXPECT_NE(error.find(part), std::string::npos) << part << " in " << error;
        // A refused load leaves no half-built car behind in the scene.
        EXPECT_TRUE(scene.Objects().empty());
    }
}

}  // namespace Brightyard::Gameplay

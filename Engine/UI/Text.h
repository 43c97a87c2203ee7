#pragma once
// A text label laid out in the element's rectangle: lines split at '\n', aligned by one of
// nine anchors, in a DejaVu font at fontSize canvas units. Glyphs are rasterised at the size
// they cover on screen, so labels stay sharp as the window scales.
#include <string>
#include <string_view>

#include "Engine/Data/Enum.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Graphic.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight)

class Text : public Graphic {
public:
    static void Declare(Data::TypeDeclaration<Text>& type);

    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // An asset path ("fonts/Title.ttf"); empty: DejaVu Sans (Bold when `bold`).
    std::string fontFile;

    const std::string& GetText() const { return _text; }
    // Copies into the label's own buffer, so a label rewritten every frame stops allocating
    // once its buffer is long enough.
    void SetText(std::string_view text) { _text.assign(text); }

    // The width and height the text takes, in canvas units.
    Math::Vector2 PreferredSize(float pixelsPerUnit = 1.0f);

    void Populate(std::vector<Rendering::SpriteVertex>& out, float pixelsPerUnit) override;
    const std::shared_ptr<const Rendering::Texture>& MainTexture() const override;

private:
    Font* CurrentFont() const;
    const Font::Atlas* AtlasFor(float pixelsPerUnit);

    std::string _text;
    const Font::Atlas* _lastAtlas = nullptr;
};

}  // namespace Engine::UI

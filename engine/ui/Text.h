#pragma once
// Text: a UTF-8 string drawn in the graphic's colour. The renderer lays it out with a font
// that covers CJK; with rich text on, <b>, <i>, <size=..>, <color=..> and <material=..>
// tags style it instead of showing.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Where an anchor sits in a rectangle as fractions: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 TextAnchorFraction(TextAnchor anchor);

class Text : public Graphic {
public:
    Text() : Graphic(Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1)) {}
    explicit Text(std::string text) : Text() { _text = std::move(text); }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 0 ? 0 : size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool value) { _richText = value; }
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { _fontStyle = style; }
    // Empty: the default font.
    const std::string& FontName() const { return _fontName; }
    void SetFontName(std::string name) { _fontName = std::move(name); }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { _verticalOverflow = mode; }
    // Best fit: the renderer shrinks the size between min and max until the text fits.
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value) { _bestFit = value; }
    int ResizeTextMinSize() const { return _bestFitMin; }
    int ResizeTextMaxSize() const { return _bestFitMax; }
    void SetResizeTextRange(int minSize, int maxSize);

    // The string as shown: without the rich-text tags when rich text is on.
    std::string VisibleText() const;
    // Code points of VisibleText (a malformed byte counts as one).
    size_t VisibleCharacterCount() const;

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    FontStyle _fontStyle = FontStyle::Normal;
    std::string _fontName;
    float _lineSpacing = 1;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    bool _bestFit = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;
};

}  // namespace Engine

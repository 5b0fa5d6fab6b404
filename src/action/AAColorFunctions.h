#pragma once

// The colour functions of the expression language. Colours travel as text; every colour text is
// read through the note's document (its colour table, modifiers, "#" forms), and colours these
// functions make are written as "#" with six hexadecimal digits. The channel readers give 0 to
// 255 (a channel's high byte), the hue, saturation and brightness readers degrees and percent as
// PColor::ToHSV counts them. None of them changes the document.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"
#include "graphics/PColor.h"

namespace plx {

// .red on a colour; the base of the other channel readers.
class AARed : public AAUnaryOperator {
public:
    explicit AARed(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    virtual int DoGet(PColor const& color) const;

protected:
    AARed(std::unique_ptr<AAValue> argument, int code);
};

class AAGreen : public AARed {
public:
    explicit AAGreen(std::unique_ptr<AAValue> argument);
    int DoGet(PColor const& color) const override;
};

class AABlue : public AARed {
public:
    explicit AABlue(std::unique_ptr<AAValue> argument);
    int DoGet(PColor const& color) const override;
};

// .hue on a colour; the base of the saturation and brightness readers.
class AADotHue : public AAUnaryOperator {
public:
    explicit AADotHue(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    virtual double DoGet(PColor const& color) const;

protected:
    AADotHue(std::unique_ptr<AAValue> argument, int code);
};

class AADotSaturation : public AADotHue {
public:
    explicit AADotSaturation(std::unique_ptr<AAValue> argument);
    double DoGet(PColor const& color) const override;
};

class AADotBrightness : public AADotHue {
public:
    explicit AADotBrightness(std::unique_ptr<AAValue> argument);
    double DoGet(PColor const& color) const override;
};

// rgb(r, g, b): only the low 8 bits of each number count (256 is 0, -1 is 255).
class AARGB : public AAUnaryOperator {
public:
    explicit AARGB(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// brightness(colour) reads the brightness, rounded; brightness(colour, percent) scales it (50
// halves it). Without a note, the empty text.
class AABrightness : public AAUnaryOperator {
public:
    explicit AABrightness(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// saturation(colour) reads the saturation; saturation(colour, percent) sets it.
class AASaturation : public AAUnaryOperator {
public:
    explicit AASaturation(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// hue(colour) reads the hue; hue(colour, degrees) sets it (any angle is brought into 0 to 360).
class AAHue : public AAUnaryOperator {
public:
    explicit AAHue(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx

/*
 * Reads colours apart and builds new ones. The dot readers turn their argument into a PColor
 * through ColorOf and hand it to a virtual DoGet, so a derived reader replaces just that step and
 * inherits Value and ResultType. The functions brightness, saturation and hue share
 * ComponentFunction, where a second argument decides between reading a component and rebuilding
 * the colour. rgb goes the other way, from numbers to colour text. No state is kept between
 * evaluations.
 */
#include "action/AAColorFunctions.h"

#include <cmath>

#include "action/ActionCatalogue.h"
#include "action/FunctionArguments.h"
#include "action/NodeCode.h"
#include "action/NumberWriting.h"
#include "attributes/AttributeType.h"
#include "model/HypertextFacade.h"
#include "platform/core/NumberText.h"

namespace plx {
namespace {

// A missing argument is looked up as the empty text. The note is handed on as it is, which is why
// ComponentFunction tests it before coming here.
PColor ColorOf(AAValue* argument, Node* note, MatchList& context) {
    std::string const text = argument ? argument->Value(note, context) : std::string();
    return HypertextFacade(note).TranslateColor(text);
}

// Holds the three results of PColor::ToHSV, so that one can be replaced and the other two passed
// back to PColor::HSV in the same units.
struct HSV {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
};

HSV ToHSV(PColor const& color) {
    HSV hsv;
    color.ToHSV(hsv.hue, hsv.saturation, hsv.brightness);
    return hsv;
}

enum class Component { kHue, kSaturation, kBrightness };

// brightness(), saturation() and hue(): read the component, or rebuild the colour with a new one.
std::string ComponentFunction(Component component, AAValue const& function, Node* note,
                              MatchList& context) {
    if (!note) return AAValue::kFalse;
    AAValue* first = function_arguments::First(function.GetArgument());
    // Without an argument the colour is black and second stays null, so such a call can only read.
    HSV const hsv = ToHSV(first ? ColorOf(first, note, context) : PColor::Black());
    AAValue* second = first ? first->GetNextArgument() : nullptr;
    if (!second) {
        switch (component) {
            case Component::kBrightness:
                // Rounded to a whole number, 66.7 to 67, whereas the .brightness reader passes the
                // unrounded value to FunctionNumberText.
                return number_text::FormatInt(std::llround(hsv.brightness));
            case Component::kSaturation:
                return FunctionNumberText(hsv.saturation);
            case Component::kHue:
                return FunctionNumberText(hsv.hue);
        }
    }
    // GetNum answers an int, so no fraction of a percentage or angle reaches PColor::HSV.
    double const n = second->GetNum(note, context);
    PColor color;
    switch (component) {
        case Component::kBrightness:  // relative to the colour's own brightness
            // With an own brightness of 80, an n of 50 gives 40 and an n of 100 leaves the
            // colour's brightness as it was. Saturation and hue below are replaced outright.
            color = PColor::HSV(hsv.hue, hsv.saturation, n / 100.0 * hsv.brightness);
            break;
        case Component::kSaturation:
            color = PColor::HSV(hsv.hue, n, hsv.brightness);
            break;
        case Component::kHue:
            color = PColor::HSV(n, hsv.saturation, hsv.brightness);
            break;
    }
    return color.AsString();
}

}  // namespace

// --- channel readers ---

AARed::AARed(std::unique_ptr<AAValue> argument) : AARed(std::move(argument), 89) {}

// The code serves to find the priority of the reader's catalogue row; each derived reader passes
// its own.
AARed::AARed(std::unique_ptr<AAValue> argument, int code)
    : AAUnaryOperator("size", std::move(argument), catalogue::PriorityOf(code)) {}

std::string AARed::Value(Node* note, MatchList& context) {
    return number_text::FormatInt(DoGet(ColorOf(GetArgument(), note, context)));
}

int AARed::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

// Drops the low byte without rounding: a channel of 0x80FF reads as 0x80, which is 128.
int AARed::DoGet(PColor const& color) const { return color.Red() >> 8; }

AAGreen::AAGreen(std::unique_ptr<AAValue> argument) : AARed(std::move(argument), 91) {}

int AAGreen::DoGet(PColor const& color) const { return color.Green() >> 8; }

// The codes do not follow the channel order: blue is 90 and green 91.
AABlue::AABlue(std::unique_ptr<AAValue> argument) : AARed(std::move(argument), 90) {}

int AABlue::DoGet(PColor const& color) const { return color.Blue() >> 8; }

// --- hue, saturation and brightness readers ---

AADotHue::AADotHue(std::unique_ptr<AAValue> argument) : AADotHue(std::move(argument), 92) {}

AADotHue::AADotHue(std::unique_ptr<AAValue> argument, int code)
    : AAUnaryOperator("size", std::move(argument), catalogue::PriorityOf(code)) {}

// DoGet gives a double here, so the text may carry a fraction, unlike the whole numbers of the
// channel readers.
std::string AADotHue::Value(Node* note, MatchList& context) {
    return FunctionNumberText(DoGet(ColorOf(GetArgument(), note, context)));
}

int AADotHue::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

double AADotHue::DoGet(PColor const& color) const { return ToHSV(color).hue; }

AADotSaturation::AADotSaturation(std::unique_ptr<AAValue> argument)
    : AADotHue(std::move(argument), 93) {}

double AADotSaturation::DoGet(PColor const& color) const { return ToHSV(color).saturation; }

AADotBrightness::AADotBrightness(std::unique_ptr<AAValue> argument)
    : AADotHue(std::move(argument), 94) {}

double AADotBrightness::DoGet(PColor const& color) const { return ToHSV(color).brightness; }

// --- functions ---

AARGB::AARGB(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("rgb", std::move(argument), catalogue::PriorityOf(node::kRGB)) {}

std::string AARGB::Value(Node* note, MatchList& context) {
    // Channels without an argument stay 0, so rgb(255) has red alone. A fourth argument is not
    // evaluated.
    unsigned channels[3] = {0, 0, 0};
    int i = 0;
    // Each number moves into the high byte of its channel: 255 becomes 65280, or 0xFF00, which the
    // channel readers shift back to 255. The multiplication is unsigned so that it wraps for large
    // or negative numbers: -1 becomes 0xFFFFFF00, whose low 16 bits are again 0xFF00.
    for (AAValue* item = function_arguments::First(GetArgument()); item && i < 3;
         item = item->GetNextArgument())
        channels[i++] = static_cast<unsigned>(item->GetNum(note, context)) * 256u;
    return PColor(channels[0], channels[1], channels[2]).AsString();
}

AABrightness::AABrightness(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("brightness", std::move(argument), catalogue::PriorityOf(node::kBrightness)) {
}

// Passes itself on so that ComponentFunction can walk its arguments.
std::string AABrightness::Value(Node* note, MatchList& context) {
    return ComponentFunction(Component::kBrightness, *this, note, context);
}

AASaturation::AASaturation(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("saturation", std::move(argument), catalogue::PriorityOf(node::kSaturation)) {
}

std::string AASaturation::Value(Node* note, MatchList& context) {
    return ComponentFunction(Component::kSaturation, *this, note, context);
}

AAHue::AAHue(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("hue", std::move(argument), catalogue::PriorityOf(node::kHue)) {}

std::string AAHue::Value(Node* note, MatchList& context) {
    return ComponentFunction(Component::kHue, *this, note, context);
}

}  // namespace plx

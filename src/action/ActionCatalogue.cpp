/*
 * Turns the expression language's words and node codes into rows that can be looked up. Two
 * literal tables serve FindFunction and FindDot through hash indexes built on first use; both give
 * a row whose code is the link to the node tables. Nodes joins three sources by that code: names
 * from the constexpr arrays, priorities from a switch, and builder pointers gathered from the
 * builder sets. FindNode then picks a row by family and code, since one code may be served by two
 * families. The tables are function-local statics, so the pointers and references handed out stay
 * good until static destruction.
 */
#include "action/ActionCatalogue.h"

#include <string>
#include <unordered_map>

#include "action/AAParenthetical.h"
#include "action/NodeBuilders.h"
#include "action/NodeCode.h"

namespace plx::catalogue {
namespace {

using S = ArgumentStyle;
using D = DotArgument;

// Function names, in the catalogue's order. Quirks kept: "loweCase" is the second spelling of
// lowercase, and find shares collect_if's code.
std::vector<FunctionRow> const& FunctionTable() {
    // Columns are name, synonym, element, style, code, minimum items and failure text. For example
    // collect_if is read in the designator style, needs at least 3 items and asks for node code
    // 16. The name index keeps pointers into this vector, so it must stay const once built:
    // growing it could move the rows.
    static std::vector<FunctionRow> const rows = {
        {"log", "", "LogFunction", S::kSingle, 71, 0, ""},
        {"sqrt", "", "SqrtFunction", S::kSingle, 72, 0, ""},
        {"abs", "", "AbsFunction", S::kSingle, 73, 0, ""},
        {"sin", "", "SinFunction", S::kSingle, 74, 0, ""},
        {"cos", "", "CosFunction", S::kSingle, 75, 0, ""},
        {"tan", "", "TanFunction", S::kSingle, 76, 0, ""},
        {"atan", "", "ArctanFunction", S::kSingle, 77, 0, ""},
        {"radians", "", "RadiansFunction", S::kSingle, 78, 0, ""},
        {"degrees", "", "DegreesFunction", S::kSingle, 79, 0, ""},
        {"exp", "", "ExpFunction", S::kSingle, 80, 0, ""},
        {"round", "", "RoundFunction", S::kSingle, 81, 0, ""},
        {"floor", "", "FloorFunction", S::kSingle, 82, 0, ""},
        {"ceil", "", "CeilFunction", S::kSingle, 83, 0, ""},
        {"rand", "", "RandFunction", S::kSingle, 84, 0, ""},
        {"pow", "", "PowerFunction", S::kExpression, 67, 0, ""},
        {"mod", "", "ModFunction", S::kExpression, 41, 0, ""},
        {"count", "", "CountFunction", S::kSingle, 68, 0, ""},
        {"max", "", "MaxFunction", S::kSingle, 69, 0, ""},
        {"min", "", "MinFunction", S::kSingle, 70, 0, ""},
        {"between", "#between", "BetweenFunction", S::kExpression, 66, 0, ""},
        {"distance", "", "DistanceFunction", S::kExpression, 147, 0, ""},
        {"interval", "", "IntervalFunction", S::kExpression, 150, 0, ""},
        {"isbn10", "", "ISBN10Function", S::kSingle, 85, 0, ""},
        {"isbn13", "", "ISBN13Function", S::kSingle, 86, 0, ""},
        {"rgb", "RGB", "RGBFunction", S::kExpression, 42, 0, ""},
        {"brightness", "", "BrightnessFunction", S::kExpression, 43, 0, ""},
        {"saturation", "", "SaturationFunction", S::kExpression, 44, 0, ""},
        {"hue", "", "HueFunction", S::kExpression, 45, 0, ""},
        {"date", "", "DateFunction", S::kExpression, 95, 0, ""},
        {"time", "", "TimeFunction", S::kExpression, 104, 0, ""},
        {"day", "", "DayFunction", S::kExpression, 97, 0, ""},
        {"hour", "", "HourFunction", S::kExpression, 98, 0, ""},
        {"minute", "", "MinuteFunction", S::kExpression, 99, 0, ""},
        {"second", "", "SecondFunction", S::kExpression, 100, 0, ""},
        {"month", "", "MonthFunction", S::kExpression, 102, 0, ""},
        {"year", "", "YearFunction", S::kExpression, 103, 0, ""},
        {"days", "", "DaysFunction", S::kExpression, 105, 0, ""},
        {"hours", "", "HoursFunction", S::kExpression, 107, 0, ""},
        {"minutes", "", "MinutesFunction", S::kExpression, 106, 0, ""},
        {"seconds", "", "SecondsFunction", S::kExpression, 109, 0, ""},
        {"months", "", "MonthsFunction", S::kExpression, 110, 0, ""},
        {"years", "", "YearsFunction", S::kExpression, 108, 0, ""},
        {"list", "", "ListFunction", S::kExpression, 96, 0, ""},
        {"format", "", "FormatFunction", S::kExpression, 48, 0, ""},
        {"urlEncode", "", "URLEncodeFunction", S::kSingle, 21, 0, ""},
        {"attributeEncode", "", "AttributeEncodeFunction", S::kSingle, 22, 0, ""},
        {"jsonEncode", "", "JSONEncodeFunction", S::kSingle, 23, 0, ""},
        {"escapeHTML", "", "EscapeHTMLFunction", S::kSingle, 24, 0, ""},
        {"locale", "", "LocaleFunction", S::kSingle, 25, 0, ""},
        {"utf8", "", "UnicodeFunction", S::kSingle, 26, 0, ""},
        {"idEncode", "", "IDEncodeFunction", S::kSingle, 27, 0, ""},
        {"lastWord", "", "LastWordFunction", S::kSingle, 28, 0, ""},
        {"firstWord", "", "FirstWordFunction", S::kSingle, 29, 0, ""},
        {"uppercase", "upperCase", "UppercaseFunction", S::kSingle, 30, 0, ""},
        {"lowercase", "loweCase", "LowercaseFunction", S::kSingle, 31, 0, ""},
        {"capitalize", "", "CapitalizeFunction", S::kSingle, 32, 0, ""},
        {"substr", "", "SubstringFunction", S::kExpression, 33, 0, ""},
        {"word", "#word", "WordFunction", S::kSingle, 65, 0, ""},
        {"speak", "", "SpeakFunction", S::kExpression, 34, 0, ""},
        {"play", "", "PlayFunction", S::kSingle, 35, 0, ""},
        {"notify", "", "NotifyFunction", S::kExpression, 148, 0, ""},
        {"twitter", "", "TwitterFunction", S::kExpression, 149, 0, ""},
        {"do", "", "MacroFunction", S::kExpression, 61, 0, ""},
        {"eval", "", "EvalFunction", S::kEval, 36, 0, "eval: syntax error"},
        {"action", "", "ActionFunction", S::kEval, 37, 0, "action: syntax error"},
        {"runCommand", "", "ShellFunction", S::kShell, 20, 0, "shell: syntax error"},
        {"exportedString", "", "ExportFunction", S::kExport, 18, 1, "export: syntax error"},
        {"if", "", "IfFunction", S::kIf, 145, 0, ""},
        {"collect", "", "CollectFunction", S::kDesignator, 9, 2, "collect: syntax error"},
        {"collect_if", "", "CollectIfFunction", S::kDesignator, 16, 3, "collect_if: syntax error"},
        {"find", "", "FindFunction", S::kFind, 16, 0, ""},
        {"sum", "", "SumFunction", S::kDesignator, 10, 2, "sum: syntax error"},
        {"avg", "", "AvgFunction", S::kDesignator, 11, 2, "avg: syntax error"},
        {"sum_if", "", "SumIfFunction", S::kDesignator, 14, 2, "sum_if: syntax error"},
        {"avg_if", "", "AvgIfFunction", S::kDesignator, 15, 2, "avg_if: syntax error"},
        {"every", "", "EveryFunction", S::kDesignator, 12, 2, "every: syntax error"},
        {"any", "", "AnyFunction", S::kDesignator, 13, 2, "any: syntax error"},
        {"values", "", "ValuesFunction", S::kValues, 19, 0, "syntax error: values"},
        {"links", "", "LinksFunction", S::kLinks, 17, 0, "links: syntax error"},
        {"descendedFrom", "#descendedFrom", "DescendedFromFunction", S::kPath, 62, 0, ""},
        {"inside", "#inside", "InsideFunction", S::kPath, 64, 0, ""},
        {"contains", "#contains", "ContainsFunction", S::kPath, 63, 0, ""},
        {"indented", "#indented", "IndentedFunction", S::kExpression, 60, 0, ""},
        {"first", "#first", "FirstFunction", S::kExpression, 49, 0, ""},
        {"last", "#last", "LastFunction", S::kExpression, 50, 0, ""},
        {"similarTo", "#similarTo", "SimilarToFunction", S::kExpression, 51, 0, ""},
        {"linkedTo", "#linkedTo", "LinkedToFunction", S::kExpression, 52, 0, ""},
        {"linkedFrom", "#linkedFrom", "LinkedFromFunction", S::kExpression, 53, 0, ""},
        {"linkTo", "", "LinkToFunction", S::kExpression, 54, 0, ""},
        {"linkToOriginal", "", "LinkToOriginalFunction", S::kExpression, 55, 0, ""},
        {"unlinkTo", "", "UnlinkToFunction", S::kExpression, 56, 0, ""},
        {"linkFrom", "", "LinkFromFunction", S::kExpression, 57, 0, ""},
        {"linkFromOriginal", "", "LinkFromOriginalFunction", S::kExpression, 58, 0, ""},
        {"unlinkFrom", "", "UnlinkFromFunction", S::kExpression, 59, 0, ""},
        {"guard", "", "GuardFieldFunction", S::kLiteral, 151, 0, ""},
        {"visited", "", "VisitedFunction", S::kSingle, 152, 0, ""},
        {"unvisited", "", "UnvisitedFunction", S::kSingle, 153, 0, ""},
        {"inheritsFrom", "", "InheritsFromFunction", S::kExpression, 154, 0, ""},
    };
    return rows;
}

// Dot operators, in the catalogue's order.
std::vector<DotRow> const& DotTable() {
    // Columns are name, what is read after it, node code and case flag. Some operators reuse a
    // function's node, such as .year and year() with code 103, while others have their own: .max
    // asks for 115 but max() for 69, and .hue for 92 but hue() for 45. contains and icontains
    // share code 111 and differ only in the flag, which matters for the codes of the flag family,
    // 111 and 118 to 121.
    static std::vector<DotRow> const rows = {
        {"contains", D::kNextTerm, 111, true},
        {"icontains", D::kNextTerm, 111, false},
        {"beginsWith", D::kExpression, 118, true},
        {"endsWith", D::kExpression, 119, true},
        {"countOccurrencesOf", D::kExpression, 120, true},
        {"find", D::kExpression, 121, true},
        {"format", D::kExpression, 114, false},
        {"precision", D::kExpression, 112, false},
        {"max", D::kExpression, 115, false},
        {"min", D::kExpression, 116, false},
        {"count", D::kExpression, 117, false},
        {"substr", D::kExpression, 131, false},
        {"tr", D::kExpression, 113, false},
        {"replace", D::kExpression, 130, false},
        {"split", D::kExpression, 122, false},
        {"paragraphs", D::kExpression, 123, false},
        {"words", D::kExpression, 124, false},
        {"at", D::kExpression, 125, false},
        {"intersect", D::kExpression, 146, false},
        {"sort", D::kExpression, 126, false},
        {"isort", D::kExpression, 127, false},
        {"nsort", D::kExpression, 128, false},
        {"unique", D::kExpression, 129, false},
        {"speak", D::kNextTerm, 34, false},
        {"lowercase", D::kIgnoredGroup, 31, false},
        {"uppercase", D::kIgnoredGroup, 30, false},
        {"capitalize", D::kIgnoredGroup, 32, false},
        {"play", D::kIgnoredGroup, 35, false},
        {"toNumber", D::kNone, 47, false},
        {"size", D::kNone, 88, false},
        {"empty", D::kNone, 46, false},
        {"reverse", D::kNone, 87, false},
        {"json", D::kNone, 23, false},
        {"year", D::kNone, 103, false},
        {"month", D::kNone, 102, false},
        {"day", D::kNone, 97, false},
        {"hour", D::kNone, 98, false},
        {"minute", D::kNone, 99, false},
        {"second", D::kNone, 100, false},
        {"weekday", D::kNone, 101, false},
        {"red", D::kNone, 89, false},
        {"green", D::kNone, 91, false},
        {"blue", D::kNone, 90, false},
        {"hue", D::kNone, 92, false},
        {"saturation", D::kNone, 93, false},
        {"brightness", D::kNone, 94, false},
    };
    return rows;
}

// Precedence for the parser: the lower binds more loosely.
int PriorityTable(int code) {
    // Single codes are settled here; two ranges and a default follow, so every integer gets a
    // priority, even one with no node. In 1 + 2 * 3 the plus has 3 and the times 4, so the
    // multiplication holds its operands more tightly.
    switch (code) {
        // Or and and share 0, so the table alone ranks neither above the other.
        case 136:
        case 137:  // | &
            return 0;
        // Not sits below the comparisons: by these numbers ! (1) binds more loosely than == (2),
        // so in !a == b the comparison is the tighter of the two.
        case 40:  // ! ~
            return 1;
        case 139:
        case 140:
        case 141:
        case 142:
        case 143:
        case 144:  // comparisons
            return 2;
        case 132:
        case 133:  // + -
            return 3;
        case 134:
        case 135:  // * /
            return 4;
        case 146:  // .intersect
        case 88:
        case 46:
        case 47:
        case 87:  // .size .empty .toNumber .reverse
        case 89:
        case 90:
        case 91:
        case 92:
        case 93:
        case 94:  // colour components
        case 30:
        case 31:
        case 32:  // uppercase lowercase capitalize
        case 28:
        case 29:
        case 85:
        case 86:  // lastWord firstWord isbn10 isbn13
        case 151:
        case 152:
        case 153:
        case 154:  // guard visited unvisited inheritsFrom
            return 5;
        default:
            break;
    }
    // Not every dot operator ranks 5: .year asks for code 103 and .json for 23, and both fall
    // through to 9999.
    if (code >= 111 && code <= 131) return 5;   // the dot functions with an argument
    // The range starts at count (68) and ends at rand (84). So log, code 71, gets 9997, while pow
    // with 67 lies just outside and gets 9999.
    if (code >= 68 && code <= 84) return 9997;  // count max min and the numeric functions
    // Whatever is left binds tightest, above the 9997 group: calls such as substr (33) and date
    // (95), the parenthetical (38), the unary minus (39), and also codes that no table lists.
    return 9999;
}

// Raw naming data for one node code. Rows turns it into a NodeRow, adding shape and priority, and
// ApplyBuilders adds the builder. The code is the key; displayName is not unique, since codes 9 to
// 16 share collect and both 69 and 70 show max, so nothing should be looked up by it.
struct Named {
    int code;
    char const* className;
    char const* displayName;
};

// One-operand nodes: codes 9 to 110 and 147 to 154.
constexpr Named kOneOperandNames[] = {
    {9, "AACollect", "collect"},
    {10, "AASum", "collect"},
    {11, "AAAvg", "collect"},
    {12, "AAEvery", "collect"},
    {13, "AAAny", "collect"},
    {14, "AASumIf", "collect"},
    {15, "AAAvgIf", "collect"},
    {16, "AACollectIf", "collect"},
    {17, "AALinks", "links"},
    {18, "AAExport", "export"},
    {19, "AAValues", "values"},
    {20, "AAShellValue", "shell"},
    {21, "AAURLEncode", "urlEncode"},
    {22, "AAAttributeEncode", "attributeEncode"},
    {23, "AAJSONEncode", "jsonEncode"},
    {24, "AAEscapeHTML", "escapeHTML"},
    {25, "AALocale", "locale"},
    {26, "AAUTF8", "utf8"},
    {27, "AAIDEncode", "idencode"},
    {28, "AALastWord", "lastword"},
    {29, "AAFirstWord", "firstword"},
    {30, "AAUppercase", "uppercase"},
    {31, "AALowercase", "lowercase"},
    {32, "AACapitalize", "capitalize"},
    {33, "AASubstring", "substr"},
    {34, "AASpeak", "speak"},
    {35, "AAPlay", "play"},
    {36, "AAEval", "eval"},
    {37, "AAAction", "eval"},
    {38, "AAParenthetical", "()"},
    {39, "AANegate", "-"},
    {40, "AANot", "!"},
    {41, "AAMod", "%"},
    {42, "AARGB", "rgb"},
    {43, "AABrightness", "brightness"},
    {44, "AASaturation", "saturation"},
    {45, "AAHue", "hue"},
    {46, "AAEmpty", "empty"},
    {47, "AAToNumber", "toNumber"},
    {48, "AAFormat", "format"},
    {49, "AAFirst", "first"},
    {50, "AALast", "first"},
    {51, "AASimilar", "first"},
    {52, "AALinkedTo", "linkedTo"},
    {53, "AALinkedFrom", "linkedTo"},
    {54, "AALinkTo", "linkTo"},
    {55, "AALinkToOriginal", "linkTo"},
    {56, "AAUnlinkTo", "linkTo"},
    {57, "AALinkFrom", "linkTo"},
    {58, "AALinkFromOriginal", "linkTo"},
    {59, "AAUnlinkFrom", "linkTo"},
    {60, "AAIndented", "indented"},
    {61, "AAMacro", "macro"},
    {62, "AADescendedFrom", "descendedFrom"},
    {63, "AAContains", "contains"},
    {64, "AAInside", "inside"},
    {65, "AAWord", "word"},
    {66, "AABetween", "between"},
    {67, "AAPower", "power"},
    {68, "AACount", "count"},
    {69, "AAMax", "max"},
    {70, "AAMin", "max"},
    {71, "AALog", "log"},
    {72, "AASqrt", "sqrt"},
    {73, "AAAbs", "abs"},
    {74, "AASin", "sin"},
    {75, "AACos", "cos"},
    {76, "AATan", "tan"},
    {77, "AAArcTan", "atan"},
    {78, "AARadians", "radians"},
    {79, "AADegrees", "degrees"},
    {80, "AAExp", "exp"},
    {81, "AARound", "round"},
    {82, "AAFloor", "floor"},
    {83, "AACeil", "ceil"},
    {84, "AARand", "rand"},
    {85, "AAISBN10", "isbn10"},
    {86, "AAISBN13", "isbn13"},
    {87, "AAReverse", "reverse"},
    {88, "AASize", "size"},
    {89, "AARed", "size"},
    {90, "AABlue", "size"},
    {91, "AAGreen", "size"},
    {92, "AADotHue", "size"},
    {93, "AADotSaturation", "size"},
    {94, "AADotBrightness", "size"},
    {95, "AADate", "date"},
    {96, "AAList", "list"},
    {97, "AADay", "day"},
    {98, "AAHour", "hour"},
    {99, "AAMinute", "minute"},
    {100, "AASecond", "second"},
    {101, "AAWeekday", "weekday"},
    {102, "AAMonth", "month"},
    {103, "AAYear", "year"},
    {104, "AATime", "time"},
    {105, "AADays", "days"},
    {106, "AAMinutes", "minutes"},
    {107, "AAHours", "hours"},
    {108, "AAYears", "years"},
    {109, "AASeconds", "seconds"},
    {110, "AAMonths", "months"},
    {147, "AADistance", "distance"},
    {148, "AANotify", "notify"},
    {149, "AATwitter", "twitter"},
    {150, "AAInterval", "interval"},
    {151, "AAGuardField", "guard"},
    {152, "AAVisited", "visited"},
    {153, "AAUnvisited", "visited"},
    {154, "AAInheritsFrom", "inheritsFrom"},
};

// Two-operand nodes: 20, 34, 112 to 117, 122 to 137, 139 to 144, 146.
constexpr Named kTwoOperandNames[] = {
    {20, "AAShellValue", "shell"},
    {34, "AASpeak", "speak"},
    {112, "AAPrecision", "precision"},
    {113, "AATr", "tr"},
    {114, "AADotFormat", "format"},
    {115, "AADotMax", ".max"},
    {116, "AADotMin", ".min"},
    {117, "AADotCount", ".count"},
    {122, "AASplit", ".split"},
    {123, "AAParagraphs", ".paragraphs"},
    {124, "AAWords", ".words"},
    {125, "AAAt", ".at"},
    {126, "AASort", ".sort"},
    {127, "AASortCaseInsensitive", "isort"},
    {128, "AASortNumeric", "nsort"},
    {129, "AAUnique", "unique"},
    {130, "AAReplace", ".replace"},
    {131, "AADotSubstring", ".substr"},
    {132, "AAPlus", "+"},
    {133, "AAMinus", "-"},
    {134, "AAMultiply", "*"},
    {135, "AADivide", "/"},
    {136, "AAOr", "|"},
    {137, "AAAnd", "&"},
    {139, "AAEqual", "=="},
    {140, "AANotEqual", "!="},
    {141, "AALess", "<"},
    {142, "AALessEqual", "<="},
    {143, "AAGreater", ">"},
    {144, "AAGreaterEqual", ">="},
    {146, "AAIntersect", ".intersect"},
};

// Two-operand nodes with a case flag.
constexpr Named kFlagNames[] = {
    {111, "AADotContains", ".contains"}, {118, "AADotBeginsWith", ".beginsWith"},
    {119, "AADotEndsWith", ".endsWith"}, {120, "AADotCountOccurrencesOf", ".countOccurrencesOf"},
    {121, "AADotFind", ".find"},
};

// Builder for code 38, which ApplyBuilders puts ahead of the builder sets. It takes over the inner
// tree and returns the base pointer type, so its address fits the one-operand slot of NodeRow.
std::unique_ptr<AAValue> MakeParenthetical(std::unique_ptr<AAValue> inner) {
    return std::make_unique<AAParenthetical>(std::move(inner));
}

// N is deduced from the array, so adding a name needs no count to be changed and the reserve fits
// exactly. The rows come out in the array's order with null builders. The names are string
// literals, so the string views made from them stay valid.
template <size_t N>
std::vector<NodeRow> Rows(Named const (&names)[N], Family family) {
    std::vector<NodeRow> rows;
    rows.reserve(N);
    for (Named const& n : names) {
        Shape shape = family == Family::kOneOperand ? Shape::kUnary : Shape::kBinary;
        // Two-operand forms of one-operand classes keep their second operand aside.
        bool const asideSecond = n.code == node::kShellValue || n.code == node::kSpeak ||
                                 (n.code >= node::kDotMax && n.code <= node::kDotCount);
        // The family test matters because shell (20) and speak (34) stand in both tables: their
        // one-operand rows stay kUnary, their two-operand rows become kUnaryWithSecond. The range
        // test above relies on the codes of .max, .min and .count being consecutive, as 115 to 117
        // are.
        if (family == Family::kTwoOperands && asideSecond) shape = Shape::kUnaryWithSecond;
        rows.push_back(NodeRow{n.code, shape, n.className, n.displayName, PriorityTable(n.code)});
    }
    return rows;
}

// Hands every builder set's pointers to the rows of their codes.
void ApplyBuilders(std::vector<NodeRow>& rows, Family family) {
    // MakeParenthetical comes first in the list, so a builder set that supplied code 38 too would
    // replace it.
    std::vector<NodeBuilder> all = {{38, &MakeParenthetical}};
    // The braced list deduces a single pointer type, so a new builder set must have the same
    // signature as these five.
    for (auto set : {&OperatorBuilders, &TextFunctionBuilders, &DateFormatBuilders,
                     &ListNumberBuilders, &LinkEvalBuilders}) {
        std::vector<NodeBuilder> more = set();
        all.insert(all.end(), more.begin(), more.end());
    }
    // Every builder is tried against every row without stopping at a match. That work is paid once
    // per family, because Nodes keeps the result. A builder whose code has no row in this family
    // is passed over silently, and a row that no builder names keeps its null pointers.
    for (NodeBuilder const& b : all)
        for (NodeRow& row : rows) {
            if (row.code != b.code) continue;
            // The null tests stop an entry that offers only another form from wiping a pointer set
            // earlier. For code 20, an entry's one goes into the one-operand row and its two into
            // the two-operand row; with two entries for the same slot the later wins.
            if (family == Family::kOneOperand && b.one) row.one = b.one;
            if (family == Family::kTwoOperands && b.two) row.two = b.two;
            if (family == Family::kTwoOperandsWithFlag && b.flag) row.flag = b.flag;
        }
}

// Builds the finished rows of one family. The names come first because ApplyBuilders can only fill
// rows that exist; it adds none.
std::vector<NodeRow> MakeRows(Family family) {
    std::vector<NodeRow> rows;
    switch (family) {
        case Family::kOneOperand:
            rows = Rows(kOneOperandNames, family);
            break;
        case Family::kTwoOperands:
            rows = Rows(kTwoOperandNames, family);
            break;
        case Family::kTwoOperandsWithFlag:
            rows = Rows(kFlagNames, family);
            break;
    }
    ApplyBuilders(rows, family);
    return rows;
}

// Serves a row type with a name member, here FunctionRow and DotRow. When a name occurs twice,
// emplace keeps the first row. The keys view the rows' text and the values point at the rows, so
// the vector must outlive the index and must not be resized.
template <class Row>
std::unordered_map<std::string_view, Row const*> IndexByName(std::vector<Row> const& rows) {
    std::unordered_map<std::string_view, Row const*> index;
    for (Row const& row : rows) index.emplace(row.name, &row);
    return index;
}

}  // namespace

// Finds a row by its name or its synonym: upperCase and uppercase both give the row with code 30,
// while Uppercase gives null.
FunctionRow const* FindFunction(std::string_view name) {
    static auto const index = [] {
        auto byName = IndexByName(FunctionTable());
        // Synonyms go in after all the names, so a real name would keep its entry if a synonym
        // matched it.
        for (FunctionRow const& row : FunctionTable())
            if (!row.synonym.empty()) byName.emplace(row.synonym, &row);
        return byName;
    }();
    auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

std::vector<FunctionRow> const& Functions() { return FunctionTable(); }

// Works like FindFunction but over the dot table, which has no synonyms. The name comes without
// its dot, so max finds code 115 here and 69 in FindFunction.
DotRow const* FindDot(std::string_view name) {
    static auto const index = IndexByName(DotTable());
    auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

std::vector<DotRow> const& Dots() { return DotTable(); }

// Reads only the switch, not the node tables, so a node's constructor can ask for its priority
// without setting off their building.
int PriorityOf(int code) { return PriorityTable(code); }

std::vector<NodeRow> const& Nodes(Family family) {
    // The first call builds all three tables, whichever family it asks for. They are const from
    // then on, so FindNode's pointers into them stay usable.
    static std::vector<NodeRow> const one = MakeRows(Family::kOneOperand);
    static std::vector<NodeRow> const two = MakeRows(Family::kTwoOperands);
    static std::vector<NodeRow> const flag = MakeRows(Family::kTwoOperandsWithFlag);
    switch (family) {
        case Family::kOneOperand:
            return one;
        case Family::kTwoOperands:
            return two;
        case Family::kTwoOperandsWithFlag:
            return flag;
    }
    // Reached only when family holds a value that is none of the three enumerators; it is then
    // treated as one operand.
    return one;
}

// Scans by code within one family. Code 20 gives a kUnary row in the one-operand family, a
// kUnaryWithSecond row in the two-operand one and null in the flag family. 145, the code of the if
// function, gives null in all three, so a caller must test the result.
NodeRow const* FindNode(Family family, int code) {
    for (NodeRow const& row : Nodes(family))
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace plx::catalogue

// Summary-table editing from bytes: headings and expressions pieced together from bars, quotes,
// parentheses, separators and stray bytes, then a sequence of column inserts, deletes, moves,
// heading switches, text edits and editor drops whose data is any bytes and whose rows are any
// numbers. Nothing may read or write past the heading or expression lists; a refused drop
// changes neither text, and every column answers its expression.
//
// Links plx_gui: the summary model lives with the painters.

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInterface.h"
#include "mapdraw/SummaryTableModel.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace {

using namespace plx;

// Turns an input into summary-table edits and tests the model after each of them. Bytes is the one
// cursor that hands out numbers and texts, and World holds the note whose attributes seed the
// model. The entry point writes a heading and an expression to that note, points a new model at it
// and lets further bytes choose up to 24 edits, with Check run before the first and after each.
// Since all choices come off one cursor, adding or reordering a read changes what saved inputs
// mean.
class Bytes {
public:
    Bytes(uint8_t const* data, size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    // Past the end this gives 0 and leaves the cursor alone, so an edit begun with the last byte
    // still gets its arguments.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // One byte picks the range and a second the value: 0 to 7, -1 to -3, a multiple of 1000003, or
    // 0 to 15. Bytes 1 and 5 give -(5 % 3) - 1 = -3.
    int Number() {
        switch (Byte() % 4) {
            case 0:
                return int(Byte() % 8);
            case 1:
                return -int(Byte() % 3) - 1;
            case 2:
                // The largest result, 255 * 1000003 = 255000765, still fits a 32-bit int.
                return int(Byte()) * 1000003;
            default:
                return int(Byte() % 16);
        }
    }
    // Raw bytes, invalid UTF-8 and NULs included.
    std::string Raw() {
        std::string text;
        for (int n = Byte() % 12; n > 0; --n) text += char(Byte());
        return text;
    }
    std::string Text() {
        static char const* const kPieces[] = {
            "$Name", "$Width", "\"\"", "+'|'+", "+ \" | \" +", "'|'",         "|",
            "(",     ")",      "+",    "-",     "&",           "\"",          "'",
            " ",     "x",      "{",    "}",     "new column",  "\xE2\x80\xA6"};
        constexpr int kCount = int(sizeof kPieces / sizeof kPieces[0]);
        std::string text;
        for (int n = Byte() % 10; n > 0; --n) {
            uint8_t const b = Byte();
            // Remainder 7 takes the next byte as it stands; other values pick a piece modulo 20.
            // So 7 reads a stray byte, while 27 gives 27 % 20 = 7, the opening parenthesis.
            if (b % 8 == 7)
                text += char(Byte());
            else
                text += kPieces[b % kCount];
        }
        return text;
    }

private:
    uint8_t const* data_;
    size_t size_;
    size_t at_ = 0;
};

// Members are initialised in the order declared, so document must stay ahead of box, and box ahead
// of child.
struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* box = Node::Create("box", document->GetRoot(), nullptr, 0, 0, false);
    Node* child = Node::Create("child", box, nullptr, 0, 0, false);
};

void Check(SummaryTableModel const& model) {
    int const columns = model.columns();
    if (columns < 0) std::abort();
    // The walk goes one index beyond both ends, so an empty table is still asked about -1 and 0.
    for (int i = -1; i <= columns; ++i) {
        std::string const expression = model.expressionForColumn(i);
        // Only -1 may answer with nothing: the index just past the last column must have an
        // expression too.
        if (i >= 0 && expression.empty()) std::abort();
        (void)model.textForColumn(i, -1);
        (void)model.textForColumn(i, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QGuiApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    Bytes in(data, size);
    World& world = fuzz::TheWorld<World>();
    NodeFacade box(world.box);
    box.Set("TableHeading", in.Text());
    box.Set("TableExpression", in.Text());
    SummaryTableModel model;
    model.setNode(world.box);
    model.updateModel();
    Check(model);
    for (int step = 0; step < 24 && !in.Done(); ++step) {
        switch (in.Byte() % 8) {
            case 0:
                model.insertColumn(in.Number());
                break;
            case 1:
                model.deleteColumn(in.Number());
                break;
            case 2: {
                // Read in its own statement because C++ leaves the order of evaluating call
                // arguments open, and both numbers come off the same cursor.
                int const from = in.Number();
                model.insertAfter(from, in.Number());
                break;
            }
            case 3:
                model.setShowHeadings(in.Byte() % 2 ? TableHeadings::kOn : TableHeadings::kOff);
                break;
            case 4: {
                std::string heading = in.Text();
                model.updateWithHeading(std::move(heading), in.Text());
                break;
            }
            case 5:
                model.setExpression(in.Text());
                break;
            // Remainders 6 and 7 both land here, which makes a drop twice as likely as any other
            // edit.
            default: {
                std::string const drop =
                    in.Byte() % 2 ? in.Raw() : SummaryTableModel::pasteboardDataForRow(in.Number());
                int const row = in.Number();
                TableDrop const where = in.Byte() % 2 ? TableDrop::kOn : TableDrop::kAbove;
                // Copied before the drop, as a refusal can only be judged against the earlier
                // texts. An accepted drop may change both.
                std::string const heading = model.heading();
                std::string const expression = model.expression();
                if (!model.acceptDrop(drop, row, where) &&
                    (model.heading() != heading || model.expression() != expression))
                    std::abort();
                break;
            }
        }
        Check(model);
    }
    return 0;
}

// Stamp lists and drops on the document pane's stamp table from bytes: a list of up to 15 stamps
// with byte-chosen names and actions, then byte-chosen steps: select a row, rename it, give it an
// action, add, delete, and drop on the table (the drag's data as raw bytes or as rows, from the
// table or from elsewhere, on or above any row, outside the list included). A drop may only
// reorder: the same stamps stay, each once. Nothing may crash or hang.
//
// Links plx_gui: the pane is widgets.

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzInterface.h"
#include "action/Stamp.h"
#include "inspectors/InspectorDocumentController.h"
#include "inspectors/StampRows.h"
#include "model/Hypertext.h"
#include "platform/qt/CellTable.h"
#include "widgets/PlxCodeField.h"

namespace {

using namespace plx;

struct World {
    Hypertext document;
    std::unique_ptr<InspectorDocumentController> pane =
        std::make_unique<InspectorDocumentController>();
    World() { pane->SetHypertext(&document); }
};

std::vector<std::string> Sorted(StampList const& list) {
    std::vector<std::string> all;
    for (Stamp const& stamp : list) all.push_back(stamp.GetName() + '\0' + stamp.GetAction());
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    World& world = fuzz::TheWorld<World>();
    InspectorDocumentController& pane = *world.pane;
    platform::CellTable& table = *pane.StampTable();
    fuzz::FuzzBytes in(data, size);

    StampList list;
    for (int n = in.Byte() % 16; n > 0; --n) list.Add(Stamp(in.Text(12), in.Text(24)));
    world.document.SetStamps(&list);
    // The stamps tab alone: the whole pane's refresh rebuilds every attribute menu.
    table.DeselectAll();
    table.ReloadData();
    pane.TableViewSelectionDidChange();

    for (int step = 0; step < 24 && !in.Empty(); ++step) {
        int const count = world.document.GetStamps()->size();
        switch (in.Byte() % 7) {
            case 0: {
                int const row = int(in.Byte() % 20) - 2;
                if (row < 0)
                    table.DeselectAll();
                else
                    table.SelectRowIndexes({row}, platform::ExtendSelection::kNo);
                pane.TableViewSelectionDidChange();
                break;
            }
            case 1:
                pane.StampName()->setText(QString::fromStdString(in.Text(16)));
                pane.RenameSelectedStamp();
                break;
            case 2:
                pane.StampAction()->setText(QString::fromStdString(in.Text(32)));
                pane.ActionForSelectedStamp();
                break;
            case 3:
                pane.AddStamp();
                break;
            case 4:
                pane.DeleteStamp();
                break;
            default: {
                std::vector<std::string> const before = Sorted(*world.document.GetStamps());
                QMimeData carried;
                std::string bytes;
                if (in.Byte() % 2) {
                    bytes = in.Text(40);
                } else {
                    std::vector<int> rows;
                    for (int n = in.Byte() % 5; n > 0; --n) rows.push_back(int(in.Byte() % 20) - 2);
                    bytes = StampRows::Encode(rows);
                }
                carried.setData(StampRows::kDragType, QByteArray::fromStdString(bytes));
                uint8_t const how = in.Byte();
                platform::TableDrop drop{
                    &carried, how % 8 == 0 ? nullptr : &table, int(in.Byte() % 20) - 2,
                    how % 2 ? platform::DropOperation::kOn : platform::DropOperation::kAbove};
                table.PerformDrop(drop);
                if (Sorted(*world.document.GetStamps()) != before) __builtin_trap();
                break;
            }
        }
        if (world.document.GetStamps()->size() < 0 ||
            world.document.GetStamps()->size() > count + 1)
            __builtin_trap();
    }
    return 0;
}

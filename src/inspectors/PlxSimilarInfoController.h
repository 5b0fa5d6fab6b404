#pragma once

// The "similar" Get Info panel: the ten notes of the document whose words are most like the
// note's, best first, by the word index. The list is worked out again on every refresh (the
// whole document is scored, nothing is cached). Clicking a listed note selects it in the
// document and its map, and closes the popover; the list cannot be edited.
//
// The list keeps each note's identity and shown name, not the note: a note deleted between a
// refresh and a click is looked up at the click, not found, and the list is worked out again.
//
// Main thread only.

#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "model/NodeVector.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx {

class Lynx;

class PlxSimilarInfoController : public PlxInfoPanelController {
public:
    // How many notes the list holds at most.
    static constexpr int kListed = 10;

    explicit PlxSimilarInfoController(InfoHost* host, QWidget* parent = nullptr);
    ~PlxSimilarInfoController() override;

    void Update() override;
    // The note's word index; null without a note.
    Lynx* GetLynx() const;
    // Empty without a note or without a word index.
    NodeVector SimilarNodes() const;
    // The listed notes still in the document, best first.
    NodeVector Nodes() const;
    void SetNodes(NodeVector const& nodes);

    // The table's action: selects the note of the selected row (none: nothing) and closes.
    void SelectNote();

    // The table's rows.
    int NumberOfRows() const { return int(listed_.size()); }
    std::string ObjectValue(int row) const;
    QTableWidget& Table() const { return *table_; }

private:
    struct Listed {
        uint32_t id = 0;
        std::string name;
    };

    void Reload();
    // The row's note, when the document still has it.
    Node* NoteAt(int row) const;

    QTableWidget* table_ = nullptr;
    // Best first.
    std::vector<Listed> listed_;
};

}  // namespace plx

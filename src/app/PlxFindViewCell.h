#pragma once

// A row of the find popover's result table: one line of text. A heading row (no note) is set in
// 16-point type over a gray gradient from #EEEEEE at the top to #BBBBBB at the bottom; a note's
// row in 11-point type, italic for an alias, with the note's path as its tool tip.
//
// Main thread only.

#include <QWidget>

#include <string>

class QLabel;

namespace plx {

class Node;

class PlxFindViewCell : public QWidget {
public:
    static constexpr double kGroupPoints = 16;
    static constexpr double kNotePoints = 11;

    explicit PlxFindViewCell(QWidget* parent = nullptr);

    // The row's note (not owned); none for a heading row.
    void ForNode(Node* note);
    void SetText(std::string const& text);

    bool IsGroup() const { return isGroup_; }
    Node* GetNode() const { return node_; }
    QLabel& TextField() const { return *textField_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* textField_ = nullptr;
    Node* node_ = nullptr;
    bool isGroup_ = true;
};

}  // namespace plx

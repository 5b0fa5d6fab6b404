#pragma once

// A document with a container "Box" browsed by a model on a tab's view state, and user
// attributes of each grouping kind: "Score" (number), "Topics" (set), "Due" (date), "Kind" (string).

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "attributes/AttributeType.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "support/DocumentFixture.h"
#include "windows/ViewState.h"

namespace plx::test {

class BrowserFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        NodeMaker maker(doc.get());
        maker.MakeAttribute("Score", "User", true, AttributeType::kNumber);
        maker.MakeAttribute("Topics", "User", true, AttributeType::kSet);
        maker.MakeAttribute("Due", "User", true, AttributeType::kDate);
        maker.MakeAttribute("Kind", "User", true, AttributeType::kString);
        maker.SortAttributes();
        box = Make("Box");
        state.SetParent(box);
        model = std::make_shared<PlxAttributeBrowserModel>();
    }
    void TearDown() override {
        model.reset();
        DocumentFixture::TearDown();
    }

    // A note in the box with one value.
    Node* Note(std::string const& name, std::string const& attribute = {},
               std::string const& value = {}, Node* parent = nullptr) {
        Node* note = Make(name, parent ? parent : box);
        if (!attribute.empty()) NodeFacade(note).Set(attribute, value);
        return note;
    }
    Node* Number(std::string const& name, double value) {
        Node* note = Make(name, box);
        NodeFacade(note).SetDouble("Score", value);
        return note;
    }

    // Loads the settings into the model and rebuilds.
    void Browse(std::string const& attribute, bool descending = false,
                std::string const& query = {}) {
        state.SetBrowserSetting(BrowserText::kAttribute, attribute);
        state.SetBrowserSetting(BrowserText::kQuery, query);
        state.SetSortDirection(descending);
        model->For(state);
        model->Update();
    }

    // Every row: group rows as "# label", note rows as the note's name.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> rows;
        for (long row = 0; row < model->Rows(); ++row)
            rows.push_back((model->IsGroupRow(row) ? "# " : "") + model->TextForRow(row));
        return rows;
    }

public:
    static double NaN() { return std::numeric_limits<double>::quiet_NaN(); }
    static double Inf() { return std::numeric_limits<double>::infinity(); }

protected:

    ViewState state;
    std::shared_ptr<PlxAttributeBrowserModel> model;
    Node* box = nullptr;
};

}  // namespace plx::test

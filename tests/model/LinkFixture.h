#pragma once

// A document with notes a, b and c under the root, the declarations links touch, and helpers to
// make links and to read one "link" element back as the document reader does.

#include <memory>
#include <string>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "model/Link.h"
#include "model/LinkHolder.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/LinkTypes.h"
#include "model/NodeLinks.h"
#include "model/NoteFixture.h"

namespace plx::test {

class LinkFixture : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("IsPrototype", AttributeType::kBoolean, false);
        a = Make("a", root);
        b = Make("b", root);
        c = Make("c", root);
        TakeChanges();
    }

    LinkHolder* Holder() const { return doc.get(); }
    LinkManager* Manager() const { return Holder()->Links(); }
    LinkTypes* Types() const { return Holder()->GetLinkTypes(); }

    Link* Connect(Node* from, Node* to, std::string const& name = std::string()) {
        return NodeLinks(from).CreateLink(from, to, name);
    }

    // The link written alone, as its "link" element.
    static std::string Written(Link const* link) {
        XMLWriter writer;
        link->ToXML(writer);
        return writer.Result();
    }

    // The element read back as a new link of this document (null when its notes are missing).
    Link* ReadBack(std::string const& element) {
        XMLReader reader;
        if (!reader.Parse(element)) return nullptr;
        XMLItem const* item = reader.GetRoot();
        std::unique_ptr<LinkRecord> record = LinkRecord::FromXML(item);
        auto find = [this](uint32_t id, std::string const& creator) -> Node* {
            for (Node* note : {root, a, b, c})
                if (note->GetQuarnewellID() == id && note->Creator() == creator) return note;
            return nullptr;
        };
        if (!LinkRecord::ReadEnds(item, *record, find, root)) return nullptr;
        return Holder()->CreateLink(*record);
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

}  // namespace plx::test

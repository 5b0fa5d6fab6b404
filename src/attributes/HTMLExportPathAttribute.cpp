#include "attributes/HTMLExportPathAttribute.h"

#include "attributes/Value.h"
#include "model/Node.h"
#include "model/NodeExport.h"

namespace plx {

Value const* HTMLExportPathAttribute::ValueFor(Node const* note) const {
    std::string path;
    if (note) {
        // The note and its fathers, stopping before the root; a root collects itself.
        for (Node const* n = note; n; n = n->Father()) {
            if (n->IsRoot()) {
                if (n == note) path = "/";
                break;
            }
            path = "/" + NodeExport(n).ExportFileName() + path;
        }
        path += NodeExport(note).GetHTMLExtension();
    }
    return last_.Keep(note, Value::ForString(path));
}

}  // namespace plx

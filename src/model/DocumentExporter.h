#pragma once

// What the document asks of the exporter it keeps for its next export (the export layer's
// Exporter implements it): start the export, make a note the one being exported, say whether a
// walk is running. The document holds it shared; the walk it starts holds it too until it ends.

namespace plx {

class Node;

class DocumentExporter {
public:
    virtual ~DocumentExporter() = default;
    // On the main thread: asks what it needs, then walks on the document's agent queue.
    virtual void Export(bool ask) = 0;
    // The note becomes the one being exported; answers the previous one.
    virtual Node const* IsExporting(Node const* note) = 0;
    // A walk of this exporter is under way.
    virtual bool IsRunning() const = 0;
};

}  // namespace plx

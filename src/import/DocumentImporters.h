#pragma once

// The file types that open as new documents by being imported: OPML outlines and Scrivener
// projects. Added to the document object's importers at start-up (InstallCoreServices).

namespace plx {

// Main thread.
void AddDocumentImporters();

}  // namespace plx

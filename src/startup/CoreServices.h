#pragma once

// The one wiring of the logic. A lower layer that needs a higher one declares what it needs (an
// installable hook or interface) and this function installs the higher layer's answer: the XML
// layer for file lists, the editing actions for dropped notes, the importers for the document
// types they open, the exporter for expressions, the clean-ups for agents, the clipping format,
// the user's trust gate, and the web services (note sync and its deletions, geocoding, status
// posting).
//
// The program calls it once at start, before any document is made, and so does every test
// program, so that both run the same wiring. A test that installs a fake of its own puts this
// wiring back by calling it again; calling it again changes nothing else.
//
// Main thread; not synchronised with documents at work.

namespace plx {

void InstallCoreServices();

}  // namespace plx

// Gives the test support library a source of its own, so that it can carry the precompiled header
// the test programs share even before any shared helper is compiled.

// A target that needs a source: a library folder without sources yet, or zel_pch, which only
// compiles the precompiled header.

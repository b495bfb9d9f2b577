// Compiles nothing: its target only hosts a precompiled header.

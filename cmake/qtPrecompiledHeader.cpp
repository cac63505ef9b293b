// The precompiled Qt header's own compile: the header is all it needs.

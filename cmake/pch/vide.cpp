// Carries a shared precompiled header; nothing of it is linked.

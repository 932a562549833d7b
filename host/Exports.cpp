// Placeholder: the entry points are being built.
extern "C" {
__attribute__((visibility("default"))) void LibExit() {}
}

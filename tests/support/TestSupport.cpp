// Shared fixtures of the test programs.
namespace pvtest {
void placeholder() {}
} // namespace pvtest

/*
 * Defines one empty function that does nothing when called.
 */
namespace db {
void placeholder() {}
}

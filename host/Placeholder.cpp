/*
 * Holds one empty function that does nothing and keeps no state.
 */
namespace host {
void placeholder() {}
}

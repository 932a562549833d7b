/*
 * Defines one empty function that does nothing when called.
 */
namespace parametros {
void placeholder() {}
}

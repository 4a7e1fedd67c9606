// What run-time lookups may ask of a class member: whether it is static, settable only at
// construction, a compile-time constant, and whether a property or event has its accessor.
#pragma once

namespace tw::engine {

struct FieldFlags {
  bool isStatic = false;
  bool isInitOnly = false;  // settable only at construction
  bool isLiteral = false;   // a compile-time constant
};

struct PropertyFlags {
  bool hasGetter = true;
  bool getterIsStatic = false;
};

struct EventFlags {
  bool hasAdd = true;
  bool addIsStatic = false;
};

}  // namespace tw::engine

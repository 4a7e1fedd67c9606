// The data class registry: full type names, factories, and the field lists they lead to.
#include "common/data/data_class_registry.hpp"

#include <gtest/gtest.h>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"

namespace tw::common::registry_test {

// Checks that a bound data class can be reached by its fully qualified name or its typeid, and
// that its entry leads to a factory and a field list. The sample classes differ in what creation
// needs: one plain, one abstract, one without a default constructor, and one nested in a struct
// and derived from another data class. The binding lines at namespace scope register them, so the
// tests only query the shared registry instance.
class Plain : public AbstractData {
 public:
  int32_t a = 1;
  TW_DATA_FIELDS(Plain, AbstractData, a)
};

TW_DATA_FIELDS_BINDING(Plain)

class Abstract : public AbstractData {
 public:
  virtual void Act() = 0;
  TW_DATA_FIELDS(Abstract, AbstractData)
};

TW_DATA_FIELDS_BINDING(Abstract)

class NeedsArgument : public AbstractData {
 public:
  // This constructor suppresses the implicit default one, so the class cannot be built from its
  // name alone and Create must give null.
  explicit NeedsArgument(int value) : v(value) {}
  int32_t v;
  TW_DATA_FIELDS(NeedsArgument, AbstractData, v)
};

TW_DATA_FIELDS_BINDING(NeedsArgument)

struct Outer {
  class Nested : public Plain {
   public:
    std::string b;
    TW_DATA_FIELDS(Nested, Plain, b)
  };
};

TW_DATA_FIELDS_BINDING(Outer::Nested)

TEST(DataClassRegistry, CreatesRegisteredClassesByFullName) {
  auto& registry = DataClassRegistry::Instance();
  auto created = registry.Create("tw::common::registry_test::Outer::Nested");
  ASSERT_NE(created, nullptr);
  EXPECT_NE(dynamic_cast<Outer::Nested*>(created.get()), nullptr);
  const auto* entry = registry.Find(typeid(Outer::Nested));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "tw::common::registry_test::Outer::Nested");
  ASSERT_EQ(entry->fields().size(), 2u);
  // A class's own fields precede inherited ones: Nested adds b to the a of Plain, giving b, a.
  EXPECT_EQ(entry->fields()[0]->name(), "b");
  EXPECT_EQ(entry->fields()[1]->name(), "a");
}

TEST(DataClassRegistry, KnowsClassesItCannotCreate) {
  auto& registry = DataClassRegistry::Instance();
  EXPECT_NE(registry.Find("tw::common::registry_test::Abstract"), nullptr);
  EXPECT_EQ(registry.Create("tw::common::registry_test::Abstract"), nullptr);
  EXPECT_EQ(registry.Create("tw::common::registry_test::NeedsArgument"), nullptr);
  EXPECT_EQ(registry.Create("tw::common::registry_test::Missing"), nullptr);
  EXPECT_EQ(registry.Find("registry_test::Plain"), nullptr) << "names are full names";
}

TEST(FieldInfo, GivesTypedAccessToAField) {
  Plain plain;
  const FieldInfo* field = plain.DataFields().Find("a");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Type(), typeid(int32_t));
  EXPECT_EQ(field->ElementType(), typeid(void));
  ASSERT_NE(field->Pointer<int32_t>(plain), nullptr);
  *field->Pointer<int32_t>(plain) = 5;
  EXPECT_EQ(plain.a, 5);
  // Pointer checks the requested type against the field's type and gives null on a mismatch
  // instead of reinterpreting the int32_t.
  EXPECT_EQ(field->Pointer<float>(plain), nullptr);
}

}  // namespace tw::common::registry_test

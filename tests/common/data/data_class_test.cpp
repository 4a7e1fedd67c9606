// Data classes in the type registry: full type names, factories, bases, and the field lists
// they lead to.
#include "common/data/data_class.hpp"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "common/backend/abstract_remote_data.hpp"
#include "common/build_data/runtime_data_asset.hpp"
#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "engine/type_registry.hpp"

namespace tw::common::registry_test {

// Exercises DataClass, the data-specific facet attached to an entry of the engine's general type
// registry. Lookups go by full name or typeid to a DataClass, which supplies the field list and,
// where the class can be default-built, an object. Further tests go through engine::TypeRegistry
// to the same entry and check its module, kind, bases and assignability. The sample classes cover
// a concrete, an abstract, an argument-taking and a nested derived class.
class Plain : public AbstractData {
 public:
  int32_t a = 1;
  TW_DATA_FIELDS(Plain, AbstractData, a)
};

class Abstract : public AbstractData {
 public:
  virtual void Act() = 0;
  TW_DATA_FIELDS(Abstract, AbstractData)
};

class NeedsArgument : public AbstractData {
 public:
  explicit NeedsArgument(int value) : v(value) {}
  int32_t v;
  TW_DATA_FIELDS(NeedsArgument, AbstractData, v)
};

struct Outer {
  class Nested : public Plain {
   public:
    std::string b;
    TW_DATA_FIELDS(Nested, Plain, b)
  };
};

// The macro stands at namespace scope after the class is complete. A nested class is bound from
// outside its enclosing struct, with the qualified name.
TW_DATA_FIELDS_BINDING(Plain)
TW_DATA_FIELDS_BINDING(Abstract)
TW_DATA_FIELDS_BINDING(NeedsArgument)
TW_DATA_FIELDS_BINDING(Outer::Nested)

TEST(DataClass, CreatesRegisteredClassesByFullName) {
  auto created = CreateDataObject("tw::common::registry_test::Outer::Nested");
  ASSERT_NE(created, nullptr);
  EXPECT_NE(dynamic_cast<Outer::Nested*>(created.get()), nullptr);
  const DataClass* nested = DataClass::Find(typeid(Outer::Nested));
  ASSERT_NE(nested, nullptr);
  // Both lookups must reach the same object, so pointers to a DataClass can be compared to tell
  // classes apart.
  EXPECT_EQ(DataClass::Find("tw::common::registry_test::Outer::Nested"), nested);
  ASSERT_EQ(nested->fields().size(), 2u);
  EXPECT_EQ(nested->fields()[0]->name(), "b");
  EXPECT_EQ(nested->fields()[1]->name(), "a");
}

TEST(DataClass, KnowsClassesItCannotCreate) {
  ASSERT_NE(DataClass::Find("tw::common::registry_test::Abstract"), nullptr);
  // Being registered does not imply being creatable: Find succeeds for the abstract class while
  // its Create gives null. CreateDataObject gives null for an unknown name too, so only Find tells
  // the two cases apart.
  EXPECT_EQ(DataClass::Find("tw::common::registry_test::Abstract")->Create(), nullptr);
  EXPECT_EQ(CreateDataObject("tw::common::registry_test::Abstract"), nullptr);
  EXPECT_EQ(CreateDataObject("tw::common::registry_test::NeedsArgument"), nullptr);
  EXPECT_EQ(CreateDataObject("tw::common::registry_test::Missing"), nullptr);
  EXPECT_EQ(DataClass::Find("registry_test::Plain"), nullptr) << "names are full names";
}

TEST(DataClass, OneRegistryEntryHoldsTheTypeFactsAndTheBinding) {
  const engine::TypeInfo* entry = engine::TypeRegistry::Instance().Find(typeid(Outer::Nested));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->fullName, "tw::common::registry_test::Outer::Nested");
  EXPECT_EQ(entry->module, "tw.common");
  EXPECT_EQ(entry->kind, engine::TypeKind::Class);
  EXPECT_FALSE(entry->isAbstract);
  // Only the direct base is listed. AbstractData, two steps up from Nested, is absent here and is
  // reached by following Plain's own entry.
  EXPECT_EQ(entry->bases, (std::vector<std::type_index>{typeid(Plain)}));
  EXPECT_EQ(entry->Facet<DataClass>(), DataClass::Find(typeid(Outer::Nested)));
  EXPECT_TRUE(engine::TypeRegistry::Instance().Find(typeid(Abstract))->isAbstract);
  // Bases registered by their own classes make the whole chain assignable.
  EXPECT_TRUE(
      engine::TypeRegistry::Instance().IsAssignable(typeid(Outer::Nested), typeid(AbstractData)));
  // Assignability runs from derived to base only; a Plain is not a Nested.
  EXPECT_FALSE(engine::TypeRegistry::Instance().IsAssignable(typeid(Plain), typeid(Outer::Nested)));
}

TEST(DataClass, EveryDataClassOfTheFrameworkIsRegisteredWithItsBase) {
  auto& registry = engine::TypeRegistry::Instance();
  EXPECT_TRUE(registry.IsAssignable(typeid(RuntimeDataObject), typeid(AbstractData)));
  const engine::TypeInfo* remote = registry.Find(typeid(AbstractRemoteData));
  ASSERT_NE(remote, nullptr);
  // The exact one-element list shows that the framework's own classes record their base just as
  // the sample classes do.
  EXPECT_EQ(remote->bases, (std::vector<std::type_index>{typeid(AbstractData)}));
  ASSERT_NE(remote->Facet<DataClass>(), nullptr);
  EXPECT_EQ(remote->Facet<DataClass>()->Create(), nullptr) << "only its subclasses are created";
}

TEST(FieldInfo, GivesTypedAccessToAField) {
  Plain plain;
  const FieldInfo* field = plain.DataFields().Find("a");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Type(), typeid(int32_t));
  EXPECT_EQ(field->ElementType(), typeid(void));
  // The typed pointer refers to the member inside the given object, so the write through it below
  // changes plain.a itself.
  ASSERT_NE(field->Pointer<int32_t>(plain), nullptr);
  *field->Pointer<int32_t>(plain) = 5;
  EXPECT_EQ(plain.a, 5);
  EXPECT_EQ(field->Pointer<float>(plain), nullptr);
}

}  // namespace tw::common::registry_test

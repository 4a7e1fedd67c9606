// Binding a view's fields to the components on the children named like them.
#include "common/app/markers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

using engine::log::Level;

class Label : public engine::Component {};
class Button : public engine::Component {};

class BindUIElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = &world.CreateObject("ShopView");
    engine::Object& panel = view->CreateChild("panel");
    title = &panel.CreateChild("title").AddComponent<Label>();
    engine::Object& hidden = panel.CreateChild("footer");
    buy = &hidden.CreateChild("buyButton").AddComponent<Button>();
    hidden.SetActive(false);
    // A later, shallower object of the same name: the search is depth first in sibling order.
    view->CreateChild("title").AddComponent<Label>();
    view->CreateChild("icon");
  }

  engine::World world;
  engine::log::Capture log;
  engine::Object* view = nullptr;
  Label* title = nullptr;
  Button* buy = nullptr;
};

TEST_F(BindUIElementTest, FindsTheComponentOnTheChildNamedLikeTheField) {
  EXPECT_EQ(BindUIElement{}.Find<Label>(*view, "title"), title);
  EXPECT_EQ(BindUIButton{}.Find<Button>(*view, "buyButton"), buy);  // below an inactive object
  EXPECT_EQ(BindUIElement{.customName = "buyButton"}.Find<Button>(*view, "purchase"), buy);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BindUIElementTest, AMissingChildOrComponentIsOneErrorNamingViewAndChild) {
  struct Case {
    BindUIElement binding;
    const char* field;
    const char* logged;
  };
  const Case cases[] = {
      {{}, "closeButton", "ShopView: there is no child named 'closeButton'"},
      {{.customName = "close"}, "closeButton", "ShopView: there is no child named 'close'"},
      {{}, "icon", "ShopView: the child 'icon' has no "},
      {{},
       "ShopView",
       "ShopView: there is no child named 'ShopView'"},  // the view is not its own child
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    log.Clear();
    EXPECT_EQ(c.binding.Find<Label>(*view, c.field), nullptr);
    ASSERT_EQ(log.Texts(Level::Error).size(), 1u);
    EXPECT_EQ(log.Count(Level::Error, c.logged), 1) << log.Texts(Level::Error)[0];
    EXPECT_EQ(log.Count(Level::Error, "Label"), 1);
  }
}

TEST_F(BindUIElementTest, ASetFieldIsKeptUnlessOverwriteIsOn) {
  Label* other = &view->CreateChild("other").AddComponent<Label>();
  Label* field = other;
  EXPECT_TRUE(BindUIElement{}.Bind(field, *view, "title"));
  EXPECT_EQ(field, other);
  const BindUIElement overwriting{.overwrite = true, .customName = {}};
  EXPECT_TRUE(overwriting.Bind(field, *view, "title"));
  EXPECT_EQ(field, title);

  engine::Ref<Button> button;
  EXPECT_TRUE(BindUIButton{}.Bind(button, *view, "buyButton"));
  EXPECT_EQ(button.get(), buy);
  // Overwriting with a child that is missing leaves the field empty, and says so.
  const BindUIButton overwritingButton{overwriting};
  EXPECT_FALSE(overwritingButton.Bind(button, *view, "nothing"));
  EXPECT_FALSE(button);
  EXPECT_EQ(log.Texts(Level::Error).size(), 1u);
}

}  // namespace
}  // namespace tw::common

// The debug window's texts and buttons, drawn with Dear ImGui through the engine's debug GUI.
#include "game/ui/debug_hud_extension.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include "common/app/app_controller.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/render/debug_gui.hpp"
#include "game/model/gold_text.hpp"
#include "game/ui/flow/reset_confirm_view.hpp"
#include "game/ui/flow/test_list_views.hpp"
#include "game/ui/flow/test_popup.hpp"

namespace tw::game {

// Draws two Dear ImGui windows over the game and turns their buttons into calls on the battle and
// the popup manager. Initialize registers one callback per window with the debug GUI; on a GUI
// pass the callback places its window, prints lines made from the current Game and GameModel, and
// runs the handler of a pressed button. Both objects are looked up at each use, so without them
// the texts fall back to defaults and the battle buttons do nothing.
void DebugHudExtension::Initialize(std::function<void()> onComplete,
                                   std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  engine::DebugGui& gui = engine::DebugGui::Of(world());
  // Id 0 stands for "no window", so a second call does not add the windows again.
  if (gui.enabled() && windowId_ == 0) {
    windowId_ = gui.AddWindow("", [this] { WindowFunction(); });
    toolsWindowId_ = gui.AddWindow("Battle tools", [this] { ToolsWindowFunction(); });
    initialized = true;
  }
  onComplete();
}

namespace {

// Moves the window being drawn to `rect` the first time, and keeps where the player moved it.
void PlaceOnce(bool& placed, DebugWindowRect& rect) {
  if (!placed) {
    placed = true;
    ImGui::SetWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
    ImGui::SetWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
  }
  // Read back on every pass, so `rect` follows the window: dragged from 5, 5 to 40, 60, the first
  // window's rect becomes {40, 60, 120, 100}.
  ImVec2 position = ImGui::GetWindowPos();
  ImVec2 size = ImGui::GetWindowSize();
  rect = {position.x, position.y, size.x, size.y};
}

// The position is relative to the window. TextUnformatted prints the text as it is, so a percent
// sign in it is not taken for a format.
void TextAt(float x, float y, const std::string& text) {
  ImGui::SetCursorPos(ImVec2(x, y));
  ImGui::TextUnformatted(text.c_str());
}

// True only on the pass in which the button is pressed, so callers can run the action directly in
// an `if`.
bool ButtonAt(float x, float y, float width, float height, const char* label) {
  ImGui::SetCursorPos(ImVec2(x, y));
  return ImGui::Button(label, ImVec2(width, height));
}

}  // namespace

void DebugHudExtension::WindowFunction() {
  if (!initialized) return;
  PlaceOnce(placed_, windowRect);
  TextAt(5, 0, StageText());
  TextAt(5, 20, WaveText());
  // The rows are placed by hand: Start covers y 45 to 65 and Pause 70 to 90, which fits the
  // window's opening height of 100.
  if (ButtonAt(5, 45, 100, 20, "Start")) OnStartClick();
  if (ButtonAt(5, 70, 100, 20, "Pause")) OnPauseClick();
}

void DebugHudExtension::ToolsWindowFunction() {
  if (!initialized) return;
  PlaceOnce(toolsPlaced_, toolsRect);
  ImGui::TextUnformatted(SpeedText().c_str());
  ImGui::TextUnformatted(GoldText().c_str());
  // The width left in the window, so the buttons widen with it when the player resizes it; height
  // 0 lets ImGui fit the label.
  const float width = ImGui::GetContentRegionAvail().x;
  // The label changes, the id stays, so that a press is not lost on the frame it flips.
  std::string pauseLabel = PauseButtonText() + "###pause";
  if (ImGui::Button(pauseLabel.c_str(), ImVec2(width, 0))) OnPauseOrResumeClick();
  if (ImGui::Button("Reset", ImVec2(width, 0))) OnResetClick();
  if (ImGui::Button("Test popup", ImVec2(width, 0))) OpenPopup<TestPopup>();
  if (ImGui::Button("Hero list", ImVec2(width, 0))) OpenPopup<HeroTestView>();
  if (ImGui::Button("Card list", ImVec2(width, 0))) OpenPopup<TestCardsView>();
}

std::string DebugHudExtension::StageText() const {
  const GameModel* progress = model();
  return fmt::format("Stage: {0}", progress ? progress->CurrentStageIndex() : 0);
}

std::string DebugHudExtension::SpeedText() const {
  const Game* game = battle();
  return fmt::format("Speed: {0}", game ? game->playSpeed : 0.0f);
}

std::string DebugHudExtension::GoldText() const {
  const GameModel* progress = model();
  // The qualifier is needed: inside this class a bare GoldText names the member function, which
  // hides the one in the namespace.
  return fmt::format("Gold: {0}", progress ? game::GoldText(progress->GoldAmount()) : "0");
}

std::string DebugHudExtension::PauseButtonText() const {
  const Game* game = battle();
  // Without a battle the label is "Pause".
  return game && game->paused() ? "Resume" : "Pause";
}

void DebugHudExtension::OnStartClick() {
  if (Game* game = battle()) game->BeginNewGame();
}

void DebugHudExtension::OnPauseClick() {
  if (Game* game = battle()) game->Pause(true);
}

void DebugHudExtension::OnPauseOrResumeClick() {
  if (Game* game = battle()) game->Pause(!game->paused());
}

void DebugHudExtension::OnResetClick() { OpenPopup<ResetConfirmView>(); }

// Defined in this source file, so only the code here can instantiate it for a new popup type.
template <typename TPopup>
void DebugHudExtension::OpenPopup() {
  if (common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world()))
    popups->Open<TPopup>();
}

Game* DebugHudExtension::battle() const { return common::ExtensionOf<Game>(app()); }

GameModel* DebugHudExtension::model() const { return common::ExtensionOf<GameModel>(app()); }

void DebugHudExtension::OnDestroy() {
  // The window callbacks capture `this`, so they are removed before the extension goes away. The
  // id check skips windows that were never added.
  for (int id : {windowId_, toolsWindowId_})
    if (id != 0) engine::DebugGui::Of(world()).RemoveWindow(id);
  AppExtension::OnDestroy();
}

}  // namespace tw::game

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

// Registers a debug window whose callback runs WindowFunction, which prints the battle's state and
// turns button presses into calls on the game or popups to open. The game and the model are looked
// up through the host at each use and not stored, so every line has a fallback for when they are
// absent. A window id of 0 means no window was added, which also keeps a repeated call from adding
// a second one. Completion is reported even when the debug GUI is disabled, so start-up does not
// wait on it.
void DebugHudExtension::Initialize(std::function<void()> onComplete,
                                   std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  engine::DebugGui& gui = engine::DebugGui::Of(world());
  if (gui.enabled() && _windowId == 0) {
    _windowId = gui.AddWindow("Battle", [this] { WindowFunction(); });
    initialized = true;
  }
  onComplete();
}

void DebugHudExtension::WindowFunction() {
  if (!initialized) return;
  // Position and size are forced on the first draw only; doing so on each frame would undo the
  // player's moving and resizing.
  if (!_placed) {
    _placed = true;
    ImGui::SetWindowPos(ImVec2(windowRect.x, windowRect.y), ImGuiCond_Always);
    ImGui::SetWindowSize(ImVec2(windowRect.width, windowRect.height), ImGuiCond_Always);
  }
  ImGui::TextUnformatted(StageText().c_str());
  ImGui::TextUnformatted(WaveText().c_str());
  ImGui::TextUnformatted(SpeedText().c_str());
  ImGui::TextUnformatted(GoldText().c_str());
  // Buttons take the full content width, and a height of 0 lets ImGui choose its default.
  const float width = ImGui::GetContentRegionAvail().x;
  if (ImGui::Button("Start", ImVec2(width, 0))) OnStartClick();
  // The label changes, the id stays, so that a press is not lost on the frame it flips.
  std::string pauseLabel = PauseButtonText() + "###pause";
  if (ImGui::Button(pauseLabel.c_str(), ImVec2(width, 0))) OnPauseClick();
  if (ImGui::Button("Reset", ImVec2(width, 0))) OnResetClick();
  if (ImGui::Button("Test popup", ImVec2(width, 0))) OpenPopup<TestPopup>();
  if (ImGui::Button("Hero list", ImVec2(width, 0))) OpenPopup<HeroTestView>();
  if (ImGui::Button("Card list", ImVec2(width, 0))) OpenPopup<TestCardsView>();
  // Read back at the end of each draw, so windowRect follows the window as it is moved or resized.
  ImVec2 position = ImGui::GetWindowPos();
  ImVec2 size = ImGui::GetWindowSize();
  windowRect = {position.x, position.y, size.x, size.y};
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
  // The game:: qualifier is needed: inside the class, plain GoldText names this member and hides
  // the free function that formats the amount.
  return fmt::format("Gold: {0}", progress ? game::GoldText(progress->GoldAmount()) : "0");
}

std::string DebugHudExtension::PauseButtonText() const {
  const Game* game = battle();
  // Without a game the button reads "Pause", though pressing it then does nothing.
  return game && game->paused() ? "Resume" : "Pause";
}

void DebugHudExtension::OnStartClick() {
  if (Game* game = battle()) game->BeginNewGame();
}

void DebugHudExtension::OnPauseClick() {
  // Passes the opposite of the current state: a paused game gets false and resumes.
  if (Game* game = battle()) game->Pause(!game->paused());
}

void DebugHudExtension::OnResetClick() { OpenPopup<ResetConfirmView>(); }

template <typename TPopup>
void DebugHudExtension::OpenPopup() {
  if (common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world()))
    popups->Open<TPopup>();
}

Game* DebugHudExtension::battle() const {
  common::AppController* host = app();
  return host ? host->GetExtension<Game>() : nullptr;
}

GameModel* DebugHudExtension::model() const {
  common::AppController* host = app();
  return host ? host->GetExtension<GameModel>() : nullptr;
}

void DebugHudExtension::OnDestroy() {
  // The window's callback captures this object, so it must be removed before the object goes away.
  // An id of 0 means there is nothing to remove.
  if (_windowId != 0) engine::DebugGui::Of(world()).RemoveWindow(_windowId);
  AppExtension::OnDestroy();
}

}  // namespace tw::game

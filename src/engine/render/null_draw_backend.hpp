// A backend without pixels that records what each frame drew, for tests and runs without output.
#pragma once

#include <string>
#include <vector>

#include "engine/render/draw_backend.hpp"

namespace tw::engine {

// A command as it was executed, with its text copied out of the list.
struct RecordedCommand {
  DrawCommand command;
  std::string text;
};

struct LoadedFont {
  std::string path;
  int pointSize = 0;
};

class NullDrawBackend final : public DrawBackend {
 public:
  explicit NullDrawBackend(PixelSize size = {540, 960}) : size_(size) {}

  PixelSize outputSize() const override { return size_; }
  void SetOutputSize(PixelSize size) { size_ = size; }

  // Every font loads; the ids count up from 1.
  FontId LoadFont(const std::string& path, int pointSize, std::string& error) override;
  // Every character is as wide as half the point size; lines are 1.25 point sizes apart.
  PixelSize MeasureText(FontId font, std::string_view text) override;
  FontMetrics Metrics(FontId font) const override;
  // Keeps only the sizes; every texture is made.
  TextureId CreateTexture(const RgbaImage& image, std::string& error) override;
  PixelSize TextureSize(TextureId texture) const override;
  // Forgets the size; the id is not handed out again.
  void DestroyTexture(TextureId texture) override;
  void Execute(const DrawList& list) override;
  bool ReadPixels(RgbaImage& image, std::string& error) override;
  void Present() override { ++presented_; }

  // The commands of the last executed list, in the order they were executed.
  const std::vector<RecordedCommand>& lastFrame() const { return lastFrame_; }
  int executed() const { return executed_; }
  int presented() const { return presented_; }
  const std::vector<LoadedFont>& fonts() const { return fonts_; }
  // Every texture made, by id - 1; a destroyed one reads as zero size.
  const std::vector<PixelSize>& textures() const { return textures_; }
  int destroyedTextures() const { return destroyed_; }

 private:
  PixelSize size_;
  std::vector<RecordedCommand> lastFrame_;
  std::vector<LoadedFont> fonts_;
  std::vector<PixelSize> textures_;
  int executed_ = 0;
  int presented_ = 0;
  int destroyed_ = 0;
};

}  // namespace tw::engine

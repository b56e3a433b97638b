/*
 * Runs the sprite cache on real SVG files, a software renderer and a disk folder, all made fresh
 * for each test. Caches come from start(), and those of one test share the disk folder, so a
 * second one shows what survives a restart. The tests mostly judge by rasterisations(), which
 * tells whether work was repeated, and by reading back texture sizes or copied pixels. Calls to
 * endFrame() stand for passing frames, on which the holding of sizes and the release of unused
 * rasters depend. Where workers make the rasters, the tests poll with a limit instead of expecting
 * a result at once.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Log.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/SpriteCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// A picture of one colour with a dark dot in a corner (a picture of one colour only would be a fill).
void writeSvg(const fs::path& file, const char* fill) {
  // The stream is a temporary, so the file is closed and complete when the statement ends, before
  // a cache reads it. The view box of 100 x 50 gives the 2:1 aspect the size checks rely on.
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect width="100" )"
                      << R"(height="50" fill=")" << fill
                      << R"("/><circle cx="3" cy="3" r="2" fill="#202020"/></svg>)";
}

/// A software renderer, a content folder with a green sprite and a disk cache folder.
class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setQuiet(true);
    // The process id keeps test processes running side by side out of each other's folders.
    root = fs::temp_directory_path() / ("rescue-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "content" / "sprites");
    writeSvg(root / "content" / "sprites" / "green.svg", "#00ff00");
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the pixel reads
    // below depend on.
    target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(target);
  }
  // The renderer goes before the surface it draws into. Caches are locals of the test bodies, so
  // they are already gone when their renderer is destroyed here.
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    fs::remove_all(root);
    Log::setQuiet(false);
  }
  /// A cache as a new run makes it.
  std::unique_ptr<SpriteCache> start() {
    // The disk folder outlives the cache, so calling this again within a test acts as a restart
    // with the files of the earlier caches in place.
    auto cache = std::make_unique<SpriteCache>(renderer);
    cache->setContentDir((root / "content").string());
    cache->setDiskCache(RasterDiskCache((root / "cache").string()));
    cache->setExactSizes(true);
    return cache;
  }
  /// The colour a texture shows, copied over the whole target: 0xRRGGBB.
  unsigned shown(SDL_Texture* texture) {
    // Clearing first keeps a see-through texture from blending with what an earlier call left on
    // the target.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    // Reads row 4, column 4 (16 bytes / 4) of the 8 x 8 target. That is the middle, away from the
    // dark dot, which shrinks into the top left corner.
    auto* p = static_cast<const Uint8*>(target->pixels) + std::ptrdiff_t{4} * target->pitch + 16;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
  // A null texture makes the query fail and leaves 0, so a missing raster shows up as a wrong
  // width.
  int width(SDL_Texture* texture) {
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
  }
  // Paths are collected before anyone changes the files, so the directory is not altered while it
  // is being walked. Their order is unspecified, so callers have to pick files by name.
  std::vector<fs::path> rasterFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(root / "cache")) files.push_back(e.path());
    return files;
  }

  fs::path root;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(SpriteCacheTest, ASecondStartReadsPixelsInsteadOfRasterising) {
  auto first = start();
  EXPECT_EQ(shown(first->texture("green", {100, 50})), 0x00ff00u);
  EXPECT_EQ(first->rasterisations(), 2u) << "its size, then its raster";
  // The first cache is destroyed before the second starts, so its textures in memory cannot help;
  // only the disk can.
  first.reset();

  auto second = start();
  SDL_Texture* t = second->texture("green", {100, 50});
  // Zero means that the size probe was saved as well as the raster; otherwise this would be 1.
  EXPECT_EQ(second->rasterisations(), 0u);
  EXPECT_EQ(width(t), 100);
  EXPECT_EQ(shown(t), 0x00ff00u);
  EXPECT_EQ(second->naturalSize("green").x / second->naturalSize("green").y, 2.0f);
}

// Each kind of damage runs through three starts: one fills the folder, one meets the damaged file
// and must still show the right picture, and one proves that the repaired file was written back.
TEST_F(SpriteCacheTest, ADamagedCacheFileIsIgnoredAndRebuilt) {
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
  };
  // Reads the whole file, lets the change edit the bytes in place and writes them back. The input
  // is closed first because the same path is then truncated.
  auto rewrite = [](const fs::path& f, auto change) {
    std::ifstream in(f, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    change(bytes);
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
  };
  const Damage damages[] = {
      {"cut short", [&](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"empty", [&](const fs::path& f) { fs::resize_file(f, 0); }},
      {"pixels turned red",
       [&](const fs::path& f) {
         rewrite(f, [](std::string& b) {
           // Overwrites the last 400 bytes, 100 pixels of four bytes, and leaves the length alone,
           // so a check of the file size would not notice. The explicit length 4 is needed because
           // the literal contains zero bytes.
           for (size_t i = b.size() - 400; i < b.size(); i += 4) b.replace(i, 4, "\xff\x00\x00\xff", 4);
         });
       }},
      {"bytes after the pixels", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b += "more"; }); }},
      {"not a raster", [&](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "<svg/>"; }},
      {"another width's file",
       [&](const fs::path& f) {
         // Relies on the folder holding a second file besides the damaged one. Without it nothing
         // would be copied, and the count of 1 expected below would fail.
         for (const fs::path& other : rasterFiles())
           if (other != f) fs::copy_file(other, f, fs::copy_options::overwrite_existing);
       }},
  };
  for (const Damage& d : damages) {
    // Emptying the folder gives each case undamaged files to start from. The cache on the next
    // line is a temporary, destroyed before the damage is done.
    fs::remove_all(root / "cache");
    start()->texture("green", {100, 50});
    // Only the raster 100 pixels wide is damaged. What the size probe stored stays whole, which is
    // why the next start rasterises once and not twice.
    for (const fs::path& f : rasterFiles())
      if (f.filename().string().find("-100.") != std::string::npos) d.apply(f);

    auto next = start();
    SDL_Texture* t = next->texture("green", {100, 50});
    EXPECT_EQ(shown(t), 0x00ff00u) << d.what;
    EXPECT_EQ(width(t), 100) << d.what;
    EXPECT_EQ(next->rasterisations(), 1u) << d.what << ": the damaged raster is made again";
    auto third = start();
    third->texture("green", {100, 50});
    EXPECT_EQ(third->rasterisations(), 0u) << d.what << ": and stored whole again";
  }
}

TEST_F(SpriteCacheTest, AChangedPictureIsNeverShownFromItsOldRaster) {
  start()->texture("green", {100, 50});
  // Same name, same requested size, and the old files are still in the cache folder: only the
  // content of the picture differs. The count of 2 shows that the size probe is redone along with
  // the raster.
  writeSvg(root / "content" / "sprites" / "green.svg", "#ff0000");
  auto next = start();
  EXPECT_EQ(shown(next->texture("green", {100, 50})), 0xff0000u);
  EXPECT_EQ(next->rasterisations(), 2u);
}

TEST_F(SpriteCacheTest, ScaledSpritesBorrowANearRasterUntilTheirSizeHolds) {
  auto cache = start();
  SDL_Texture* base = cache->texture("green", {100, 50});
  // Six widths from 90 to 115, one frame each, so none is held long enough to earn its own raster,
  // and the count stays at the first probe and raster.
  for (int w = 90; w <= 115; w += 5) {  // a pulse: a new size every frame
    EXPECT_EQ(cache->texture("green", {float(w), 1}), base) << w;
    cache->endFrame();
  }
  EXPECT_EQ(cache->rasterisations(), 2u);
  SDL_Texture* held = base;
  // Asks for one unchanging size until the cache stops lending the base raster, which has to
  // happen within 12 frames.
  for (int frame = 0; frame < 12 && held == base; ++frame, cache->endFrame())
    held = cache->texture("green", {110, 1});
  EXPECT_EQ(width(held), 110) << "a size drawn for several frames gets its own raster";
  EXPECT_NE(cache->texture("green", {400, 1}), base) << "too far to borrow";
}

TEST_F(SpriteCacheTest, PreparedRastersAreReadyAndKeptWhileUnused) {
  auto cache = start();
  // The repeated size and the missing picture add nothing to the count: one probe for green, then
  // 100 x 50 and 300 x 150.
  cache->prepare({{"green", {100, 50}}, {"green", {300, 150}}, {"green", {100, 50}}, {"missing", {10, 10}}});
  size_t made = cache->rasterisations();
  EXPECT_EQ(made, 3u) << "one size probe and two rasters, on all cores";
  // Far more frames than an unprepared raster would survive undrawn, as the second half of the
  // test shows; being in the current prepare is what keeps these two.
  for (int i = 0; i < 400; ++i) cache->endFrame();
  EXPECT_EQ(cache->textureCount(), 2u);
  EXPECT_EQ(width(cache->texture("green", {300, 150})), 300);
  EXPECT_EQ(cache->rasterisations(), made);
  cache->prepare({});
  for (int i = 0; i < 400; ++i) cache->endFrame();
  EXPECT_EQ(cache->textureCount(), 0u) << "the next scene's prepare lets them go";
}

TEST_F(SpriteCacheTest, HiddenRastersWaitUntilTheFirstFrameIsShownAndAreKeptToo) {
  auto cache = start();
  // The third field, true here, holds a raster back until prepareHidden().
  cache->prepare({{"green", {100, 50}}, {"green", {300, 150}, true}});
  EXPECT_EQ(cache->textureCount(), 1u) << "only what the first frame shows";
  cache->prepareHidden();
  EXPECT_EQ(cache->textureCount(), 2u);
  size_t made = cache->rasterisations();
  for (int i = 0; i < 400; ++i) cache->endFrame();
  EXPECT_EQ(width(cache->texture("green", {300, 150})), 300);
  EXPECT_EQ(cache->rasterisations(), made) << "kept while unused, as the shown ones";
  // Calling it again is harmless: the hidden raster already exists, so nothing is made.
  cache->prepareHidden();
  EXPECT_EQ(cache->rasterisations(), made) << "once";
}

TEST_F(SpriteCacheTest, RastersMadeAheadAreTakenWithoutRasterisingAgain) {
  auto cache = start();
  cache->rasteriseAhead({{"green", {100, 50}}, {"green", {300, 150}}, {"missing", {10, 10}}});
  // Names only one of the two sizes made ahead; the other waits until texture() asks for it below.
  cache->prepare({{"green", {100, 50}}});
  EXPECT_EQ(width(cache->texture("green", {100, 50})), 100);
  EXPECT_EQ(shown(cache->texture("green", {100, 50})), 0x00ff00u);
  EXPECT_EQ(width(cache->texture("green", {300, 150})), 300) << "a later draw takes one too";
  EXPECT_EQ(cache->rasterisations(), 3u) << "the size probe and the two rasters, made once";

  // 100 x 50 exists already, so only 200 x 100 is new and the count goes from 3 to 4.
  cache->rasteriseAhead({{"green", {200, 100}}, {"green", {100, 50}}});
  cache->prepare({{"green", {200, 100}}, {"green", {100, 50}}});
  EXPECT_EQ(cache->rasterisations(), 4u) << "only the size not yet made";
}

TEST_F(SpriteCacheTest, ALateSpriteIsRasterisedInTheBackgroundAndDrawnOnceReady) {
  auto cache = start();
  cache->setLateRastersInBackground(true);
  EXPECT_EQ(cache->texture("green", {100, 50}), nullptr) << "no frame waits for it";
  SDL_Texture* ready = nullptr;
  // Polls as a game loop would, up to 2000 frames with a millisecond's pause after each miss. That
  // leaves a slow machine about two seconds, yet the test ends as soon as the raster arrives.
  for (int frame = 0; frame < 2000 && !ready; ++frame, cache->endFrame()) {
    ready = cache->texture("green", {100, 50});
    if (!ready) SDL_Delay(1);
  }
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(shown(ready), 0x00ff00u);
  EXPECT_EQ(cache->rasterisations(), 2u) << "the size probe and the one raster";
  // The new size comes back from this very call, unlike the first one: with a raster already on
  // show, a null here would make the sprite vanish for some frames.
  EXPECT_EQ(width(cache->texture("green", {300, 150})), 300)
      << "a sprite already shown keeps its sizes whole";
  EXPECT_EQ(cache->texture("missing", {10, 10}), nullptr);
}

TEST_F(SpriteCacheTest, SourcesReadInTheBackgroundAreKnownOnceReady) {
  auto cache = start();
  std::vector<std::string> names{"green", "missing", "green"};
  // The same call both starts the reading and reports whether every name is known, so it is simply
  // repeated until it returns true. Naming green twice must not probe it twice.
  bool known = cache->loadSourcesInBackground(names);
  EXPECT_FALSE(known) << "nothing was known yet";
  for (int frame = 0; frame < 2000 && !known; ++frame) {
    SDL_Delay(1);
    known = cache->loadSourcesInBackground(names);
  }
  ASSERT_TRUE(known) << "a missing one is known as missing";
  EXPECT_FLOAT_EQ(cache->naturalSize("green").x / cache->naturalSize("green").y, 2.0f);
  EXPECT_EQ(cache->texture("missing", {10, 10}), nullptr);
  EXPECT_EQ(cache->rasterisations(), 1u) << "only the size probe, made once";
}

TEST_F(SpriteCacheTest, AMirroredPictureHasARasterTurnedLeftToRight) {
  std::ofstream(root / "content" / "sprites" / "halves.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect width="50" height="50" )"
      << R"(fill="#ff0000"/><rect x="50" width="50" height="50" fill="#0000ff"/></svg>)";
  auto cache = start();
  cache->setMirroredRasters(true);
  // The fourth field asks for the mirrored raster, which texture() returns when its third argument
  // is true.
  cache->prepare({{"halves", {100, 50}, false, true}});
  size_t made = cache->rasterisations();
  SDL_Texture* mirrored = cache->texture("halves", {100, 50}, true);
  SDL_Texture* upright = cache->texture("halves", {100, 50});
  ASSERT_NE(mirrored, nullptr);
  ASSERT_NE(mirrored, upright);
  // Takes the first and last of the eight pixels in row 4 and packs red and blue as 0xRR00BB.
  // Green is left out, since the picture has none.
  auto leftAndRight = [&](SDL_Texture* t) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, t, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    auto* row = static_cast<const Uint8*>(target->pixels) + std::ptrdiff_t{4} * target->pitch;
    const Uint8 *left = row, *right = row + std::ptrdiff_t{7} * 4;  // RGBA: red and blue
    return std::pair<int, int>{left[0] << 16 | left[2], right[0] << 16 | right[2]};
  };
  EXPECT_EQ(leftAndRight(upright), std::make_pair(0xff0000, 0x0000ff));
  EXPECT_EQ(leftAndRight(mirrored), std::make_pair(0x0000ff, 0xff0000));
  EXPECT_LE(cache->rasterisations(), made + 1) << "both from one rasterisation and the disk";
}

TEST_F(SpriteCacheTest, APictureOfOnePlainColourIsAFillAndNeverRasterisedAtSize) {
  struct Case {
    const char* what;
    const char* svg;
    bool plain;
    Color colour;
  };
  // A half opaque fill is stored as 128 of 255, about 0.502. The last two cases each break
  // plainness differently: another colour inside, or a clear column at the left edge.
  const Case cases[] = {
      {"white all over",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#fff"/></svg>)",
       true,
       {1, 1, 1, 1}},
      {"see-through red all over",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#f00" )"
       R"(fill-opacity="0.5"/></svg>)",
       true,
       {1, 0, 0, 128 / 255.0f}},
      {"white with a dot",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#fff"/>)"
       R"(<circle cx="8" cy="8" r="1" fill="#000"/></svg>)",
       false,
       {}},
      {"white, not to the edges",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect x="1" width="15" height="16" fill="#fff"/></svg>)",
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case reuses one file name, so it also depends on a changed picture not being answered
    // from the raster files of the case before.
    std::ofstream(root / "content" / "sprites" / "plain.svg") << c.svg;
    auto cache = start();
    cache->setMaxRasterSide(200);
    // Asks for the picture along each route: shown, hidden and ahead. A plain one costs just its
    // probe; the others reach 4, the probe and three rasters, as the last prepare takes the one
    // made ahead.
    cache->prepare({{"plain", {4000, 300}}, {"plain", {1920, 1080}, true}});
    cache->prepareHidden();
    cache->rasteriseAhead({{"plain", {600, 600}}});
    cache->prepare({{"plain", {600, 600}}});
    Color colour;
    EXPECT_EQ(cache->plainColour("plain", colour), c.plain);
    EXPECT_EQ(cache->rasterisations(), c.plain ? 1u : 4u) << "the size probe alone";
    if (!c.plain) continue;
    EXPECT_EQ(cache->textureCount(), 0u);
    EXPECT_NEAR(colour.r, c.colour.r, 0.01f);
    EXPECT_NEAR(colour.g, c.colour.g, 0.01f);
    EXPECT_NEAR(colour.a, c.colour.a, 0.01f);
  }
}

TEST_F(SpriteCacheTest, PastTheBoundTheLeastRecentlyDrawnRastersGo) {
  auto cache = start();
  // 64272 bytes. The rasters take 20000 to about 21400 bytes each, so any three fit and a fourth
  // does not; making the one 103 wide pushes out the one 100 wide, drawn longest ago.
  const size_t bound = 3 * 103 * 52 * 4;  // three of the rasters below
  cache->setMemoryBound(bound);
  for (int w : {100, 101, 102, 103})  // one size after another, each held until it has its own raster
    for (int frame = 0; frame < 12; ++frame, cache->endFrame()) cache->texture("green", {float(w), 1});
  EXPECT_EQ(cache->textureCount(), 3u);
  EXPECT_LE(cache->textureBytes(), bound);
  size_t made = cache->rasterisations();
  for (int w : {101, 102, 103}) EXPECT_EQ(width(cache->texture("green", {float(w), 1})), w);
  EXPECT_EQ(cache->rasterisations(), made) << "the first drawn went, the later ones stayed";

  // Even a bound of 0 must not evict the raster in use, or it would be made anew every frame.
  cache->setMemoryBound(0);
  for (int frame = 0; frame < 3; ++frame, cache->endFrame()) cache->texture("green", {300, 150});
  EXPECT_EQ(cache->textureCount(), 1u);
  EXPECT_EQ(cache->textureBytes(), size_t{300 * 150 * 4}) << "what is drawn stays, whatever the bound";
}

TEST_F(SpriteCacheTest, AStretchedPictureGetsNoRasterSideLongerThanTheScreenNeeds) {
  // A new cache for each size keeps a raster of an earlier call from being lent instead of the
  // size under test.
  auto size = [&](Vec2 drawn) {
    auto cache = start();  // nothing to borrow
    cache->setMaxRasterSide(200);
    int w = 0, h = 0;
    SDL_QueryTexture(cache->texture("green", drawn), nullptr, nullptr, &w, &h);
    return std::pair{w, h};
  };
  // At a 2:1 aspect a width of 4000 would need a height of 2000; holding the height to 200 gives
  // 400 x 200. In the next case a height of 300 would need a width of 600, and holding that to 200
  // gives 200 x 100.
  EXPECT_EQ(size({4000, 30}), std::pair(400, 200)) << "a thin strip of a 2:1 picture: as high as the screen";
  EXPECT_EQ(size({40, 300}), std::pair(200, 100)) << "a tall strip: as wide as the screen";
  EXPECT_EQ(size({600, 300}), std::pair(600, 300))
      << "at its own aspect it stays sharp, larger than the screen";
  EXPECT_EQ(size({100, 20}), std::pair(100, 20)) << "a small one is as drawn, even out of its aspect";
  EXPECT_EQ(size({100, 51}), std::pair(100, 50)) << "within a pixel of its aspect it keeps it";
}

TEST_F(SpriteCacheTest, RastersComeInTheFormatTheTargetCopiesFastest) {
  std::ofstream(root / "content" / "sprites" / "dot.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><circle cx="50" cy="25" r="20" )"
      << R"(fill="#ff0000"/></svg>)";
  auto format = [](SDL_Texture* t) {
    Uint32 f = 0;
    SDL_QueryTexture(t, &f, nullptr, nullptr, nullptr);
    return std::string(SDL_GetPixelFormatName(f));
  };
  // An opaque picture can take the target's own format even without alpha. A translucent one needs
  // an alpha channel, so for RGB888 it gets ARGB8888, which has the same channel order.
  struct Case {
    Uint32 target;
    const char *opaque, *translucent;
  } cases[] = {{0, "SDL_PIXELFORMAT_ABGR8888", "SDL_PIXELFORMAT_ABGR8888"},  // as rasterised
               {SDL_PIXELFORMAT_RGB888, "SDL_PIXELFORMAT_RGB888", "SDL_PIXELFORMAT_ARGB8888"},
               {SDL_PIXELFORMAT_BGR888, "SDL_PIXELFORMAT_BGR888", "SDL_PIXELFORMAT_ABGR8888"},
               {SDL_PIXELFORMAT_ARGB8888, "SDL_PIXELFORMAT_ARGB8888", "SDL_PIXELFORMAT_ARGB8888"}};
  for (const Case& c : cases) {
    auto cache = start();
    cache->setTargetFormat(c.target);
    cache->prepare({{"green", {100, 50}}, {"dot", {100, 50}}});
    SDL_Texture* green = cache->texture("green", {100, 50});
    SDL_Texture* dot = cache->texture("dot", {100, 50});
    EXPECT_EQ(format(green), c.opaque) << SDL_GetPixelFormatName(c.target);
    EXPECT_EQ(format(dot), c.translucent) << SDL_GetPixelFormatName(c.target);
    EXPECT_TRUE(cache->opaque(green));
    EXPECT_EQ(shown(green), 0x00ff00u) << "the same colour in any format";
  }
}

TEST_F(SpriteCacheTest, ARasterKnowsItsOpaqueAreaFromItsPixelsOnEveryStart) {
  // The rectangle spans 10 to 90 across and 20 to 50 down, hence 0.1, 0.4, 0.8 and 0.6 as
  // fractions of 100 x 50. The white circle lies within it and is opaque too, so it takes nothing
  // away.
  std::ofstream(root / "content" / "sprites" / "framed.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect x="10" y="20" width="80" )"
      << R"(height="30" fill="#00f"/><circle cx="50" cy="35" r="5" fill="#fff"/></svg>)";
  // The second run finds the files of the first, so the area has to come out the same from stored
  // pixels. The first run's 4 are a probe and a raster for each of two pictures.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "from the disk" : "rasterised");
    auto cache = start();
    Rect a = cache->opaqueArea(cache->texture("framed", {100, 50}));
    EXPECT_NEAR(a.x, 0.1f, 0.011f);
    EXPECT_NEAR(a.y, 0.4f, 0.021f);
    EXPECT_NEAR(a.w, 0.8f, 0.021f);
    EXPECT_NEAR(a.h, 0.6f, 0.041f);
    EXPECT_FALSE(cache->opaque(cache->texture("framed", {100, 50})));
    EXPECT_TRUE(cache->opaque(cache->texture("green", {100, 50})));
    EXPECT_EQ(cache->rasterisations(), run ? 0u : 4u);
  }
}

TEST(SpriteCacheOpaqueArea, IsTheLargestRectangleOfOpaquePixels) {
  // Rows of a 6 x 4 picture, '#' opaque.
  struct Case {
    const char* rows[4];
    RasterDiskCache::OpaqueArea area;
  };
  // In the fourth case the 4 x 3 block (12 pixels) beats the bottom row of 5 and the left column
  // of 4. In the last, the clear column leaves 2 x 4 = 8 on the left and 3 x 4 = 12 on the right.
  const Case cases[] = {
      {{"######", "######", "######", "######"}, {0, 0, 6, 4}},
      {{"......", "......", "......", "......"}, {0, 0, 0, 0}},
      {{"......", ".####.", ".####.", "......"}, {1, 1, 4, 2}},
      {{"#.....", "####..", "####..", "#####."}, {0, 1, 4, 3}},
      {{"##.###", "##.###", "##.###", "######"}, {3, 0, 3, 4}},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // Other pixels get alpha 254 rather than 0, so the test also proves that almost opaque does
    // not count.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] = c.rows[y][x] == '#' ? 255 : 254;
    EXPECT_EQ(SpriteCache::largestOpaqueArea(s), c.area) << c.rows[0];
    SDL_FreeSurface(s);
  }
}

TEST_F(SpriteCacheTest, AShrinkingPictureBorrowsALargerRasterInsteadOfRasterisingAgain) {
  auto cache = start();
  cache->setLateRastersInBackground(true);
  cache->prepare({{"green", {400, 200}}});
  cache->finishPreparing();
  size_t made = cache->rasterisations();
  SDL_Texture* large = cache->texture("green", {400, 200});
  // 91 sizes down to a tenth of the width, all served by the large raster. Shrinking may go much
  // further than enlarging, where four times the width is already too far.
  for (int w = 400; w >= 40; w -= 4, cache->endFrame())  // a fire going out: a new size every frame
    EXPECT_EQ(cache->texture("green", {float(w), 1}), large) << w;
  EXPECT_EQ(cache->rasterisations(), made);
  SDL_Texture* own = large;
  // Now the size stands still. The large raster keeps being drawn while the worker is busy, so the
  // loop waits for the texture to change, not for a null to end.
  for (int frame = 0; frame < 2000 && own == large; ++frame, cache->endFrame()) {
    own = cache->texture("green", {40, 20});
    if (own == large) SDL_Delay(1);
  }
  EXPECT_EQ(width(own), 40) << "a size held gets its own raster, made on a worker meanwhile";
}

TEST_F(SpriteCacheTest, WithAWindowAPrepareWaitsForNoRasterAndTakesThemInAsTheyArrive) {
  auto cache = start();
  cache->setLateRastersInBackground(true);
  // Reading the source first accounts for the one size probe in the counts below.
  cache->loadSources({"green"});
  cache->rasteriseAhead({{"green", {300, 150}}});  // the next scene's, on a worker
  // One size to be made now, one already under way on a worker, and one hidden, which must not be
  // counted among the textures until prepareHidden().
  cache->prepare({{"green", {100, 50}}, {"green", {300, 150}}, {"green", {200, 100}, true}});
  bool waiting = true;
  for (int frame = 0; frame < 2000 && waiting; ++frame) {
    waiting = cache->preparing();
    if (waiting) SDL_Delay(1);
  }
  ASSERT_FALSE(waiting);
  EXPECT_EQ(cache->textureCount(), 2u) << "the shown ones";
  EXPECT_EQ(cache->rasterisations(), 3u) << "the size probe and each raster once, the ahead one included";
  cache->prepareHidden();
  // With workers in use, the hidden raster may still be in the making after prepareHidden(), so
  // this waits for it before the count is checked.
  cache->finishPreparing();
  EXPECT_EQ(cache->textureCount(), 3u);
  for (int i = 0; i < 400; ++i) cache->endFrame();
  EXPECT_EQ(width(cache->texture("green", {200, 100})), 200) << "kept as prepared";
  EXPECT_EQ(cache->rasterisations(), 4u);
}

TEST_F(SpriteCacheTest, APictureDrawnInOneTintGetsARasterWithTheTintInItsPixels) {
  auto cache = start();
  cache->setBakedTints(true);
  const Uint32 tint = 0xff8040c0;  // red 1, green 0.5, blue 0.25, alpha 0.75
  SDL_Texture* plain = cache->texture("green", {100, 50});
  // Makes the reference first: the plain raster, tinted by SDL while it is copied. Its green of
  // 0xff turns into 0x80 and is then blended at 0xc0 of 0xff.
  SDL_SetTextureColorMod(plain, 0xff, 0x80, 0x40);
  SDL_SetTextureAlphaMod(plain, 0xc0);
  unsigned tintedAsCopied = shown(plain);
  // The modulation is state of the texture, which the cache goes on handing out, so it has to be
  // put back to neutral.
  SDL_SetTextureColorMod(plain, 255, 255, 255);
  SDL_SetTextureAlphaMod(plain, 255);
  SDL_Texture* baked = nullptr;
  int frames = 0;
  // Null from tinted() means there is no baked raster yet and the plain one is to be drawn. The
  // counter also counts the successful pass, so a value above 1 proves the first request was
  // refused.
  for (; !baked && frames < 30; ++frames) {
    baked = cache->tinted("green", {100, 50}, false, tint);
    cache->texture("green", {100, 50});  // drawn tinted meanwhile
    cache->endFrame();
  }
  ASSERT_NE(baked, nullptr);
  EXPECT_GT(frames, 1) << "a tint is baked only once it holds";
  EXPECT_NE(baked, plain);
  EXPECT_FALSE(cache->opaque(baked)) << "three quarters opaque";
  unsigned copied = shown(baked);
  // Compares channel by channel with a tolerance of 1, because tinting before or during the copy
  // can round differently.
  for (int shift : {16, 8, 0})
    EXPECT_NEAR(static_cast<int>(copied >> shift & 0xff), static_cast<int>(tintedAsCopied >> shift & 0xff), 1)
        << "the same pixels as the plain picture tinted as it is copied";
  EXPECT_EQ(cache->tinted("green", {100, 50}, false, SpriteCache::kUntinted), nullptr);
  auto unbaked = start();
  for (int i = 0; i < 30; ++i, unbaked->endFrame())
    EXPECT_EQ(unbaked->tinted("green", {100, 50}, false, tint), nullptr) << "without baked tints";
}

TEST_F(SpriteCacheTest, ANewSceneLetsGoOfTheScenesBeforeAndRastersAheadStayWithinTheBound) {
  auto cache = start();
  cache->prepare({{"green", {100, 50}}, {"green", {300, 150}}});
  SDL_Texture* shared = cache->texture("green", {100, 50});
  cache->endFrame();
  // 300 x 150 belongs only to the scene before and goes at once, without waiting for frames to
  // pass; 100 x 50 and the new 200 x 100 make the two.
  cache->prepare({{"green", {100, 50}}, {"green", {200, 100}}});
  EXPECT_EQ(cache->textureCount(), 2u) << "the scene before's own raster went at once";
  EXPECT_EQ(cache->texture("green", {100, 50}), shared) << "what both scenes show stays";
  cache->endFrame();
  cache->sceneChanged();
  EXPECT_EQ(cache->textureCount(), 0u) << "a scene drawn without a prepare (off-screen) lets go too";

  // 45000 bytes, exactly one raster of 150 x 75. The 400 x 200 one would need 320000, so it is not
  // made ahead and the count rises by just one.
  cache->setMemoryBound(150 * 75 * 4);
  size_t made = cache->rasterisations();
  cache->rasteriseAhead({{"green", {150, 75}}, {"green", {400, 200}}});
  cache->prepare({{"green", {150, 75}}});
  EXPECT_EQ(width(cache->texture("green", {150, 75})), 150);
  EXPECT_EQ(cache->rasterisations(), made + 1) << "only what fits in the bound is made ahead";
}

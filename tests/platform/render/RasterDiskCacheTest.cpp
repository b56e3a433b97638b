/*
 * Stores small solid-colour rasters in a temporary folder and checks what the disk cache keeps,
 * removes and hands back. The tests make files look old by setting their last write time, so the
 * trimming order can be checked without waiting. They look at the folder directly to see which
 * files survived, and at surface pixels to see that loaded rasters do not depend on the file they
 * came from.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/RasterDiskCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// A cache folder and solid-colour rasters to store in it.
class RasterDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only names the folder; creating it is left to the cache.
    dir = fs::temp_directory_path() / ("rescue-rasters-" + std::to_string(::getpid()));
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A 10 x 10 raster of one colour (0xAABBGGRR as RGBA32 reads on little-endian machines).
  static RasterDiskCache::Raster solid(Uint32 colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, colour);
    return {s, true, {0, 0, 10, 10}, nullptr};
  }
  static bool store(const RasterDiskCache& cache, uint64_t key, Uint32 colour) {
    RasterDiskCache::Raster r = solid(colour);
    bool stored = cache.store(key, 10, r);
    // Storing does not take over the surface, so it is freed here whether or not the store
    // succeeded.
    SDL_FreeSurface(r.surface);
    return stored;
  }
  static Uint32 firstPixel(const RasterDiskCache::Raster& r) {
    Uint32 p;
    // Copies the bytes instead of casting the pointer, which avoids alignment and aliasing
    // trouble.
    std::memcpy(&p, r.surface->pixels, 4);
    return p;
  }
  /// Sets a file's last use that many minutes ago.
  static void usedAgo(const fs::path& file, int minutes) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
  }

  fs::path dir;
  // 64 + 400 = 464 bytes for a 10 x 10 raster; the bounds in the trimming test are multiples of
  // this.
  static constexpr uint64_t kFileBytes = 64 + 10 * 10 * 4;  // header and pixels
};

}  // namespace

TEST_F(RasterDiskCacheTest, PastItsBoundTheLeastRecentlyUsedRastersGo) {
  // Room for four rasters: each store past the bound trims down to three.
  RasterDiskCache cache(dir.string(), 4 * kFileBytes);
  for (uint64_t key = 1; key <= 4; ++key) {
    ASSERT_TRUE(store(cache, key, 0xff0000ff));
    // Key 1 becomes 99 minutes old and key 4 becomes 96, so the order does not hang on how finely
    // the file system records time.
    usedAgo(cache.fileFor(key, 10), 100 - static_cast<int>(key));  // 1 is the oldest
  }
  // Loading renews key 1, which leaves 2, 3, 4, 1 from oldest to newest.
  RasterDiskCache::Raster first = cache.load(1, 10);  // a load counts as a use
  ASSERT_NE(first.surface, nullptr);
  SDL_FreeSurface(first.surface);

  // Five files are 2320 bytes against a bound of 1856, so trimming goes down to three: 2 and 3 are
  // removed, and 4, 1 and 5 stay.
  ASSERT_TRUE(store(cache, 5, 0xff00ff00));
  EXPECT_TRUE(fs::exists(cache.fileFor(1, 10))) << "used just now";
  EXPECT_FALSE(fs::exists(cache.fileFor(2, 10))) << "the least recently used";
  EXPECT_TRUE(fs::exists(cache.fileFor(4, 10)));
  EXPECT_TRUE(fs::exists(cache.fileFor(5, 10)));
  uint64_t total = 0;
  for (const auto& e : fs::directory_iterator(dir)) total += e.file_size();
  EXPECT_LE(total, 3 * kFileBytes);
}

TEST_F(RasterDiskCacheTest, TrimmingRemovesOnlyItsOwnFilesAndOldLeftovers) {
  RasterDiskCache cache(dir.string(), 0);  // everything of its own is past the bound
  ASSERT_TRUE(store(cache, 1, 0xff0000ff));
  std::ofstream(dir / "notes.txt") << "not a raster";
  std::ofstream(dir / "0000000000000001-10.raster.tmp1") << "an interrupted write";
  std::ofstream(dir / "0000000000000001-10.raster.tmp2") << "another run, still writing";
  // Age is what tells the two temporary files apart: one two hours old is taken as abandoned, a
  // fresh one may still be in use by another process.
  usedAgo(dir / "0000000000000001-10.raster.tmp1", 120);

  cache.trim();
  EXPECT_FALSE(fs::exists(cache.fileFor(1, 10)));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  EXPECT_FALSE(fs::exists(dir / "0000000000000001-10.raster.tmp1"));
  EXPECT_TRUE(fs::exists(dir / "0000000000000001-10.raster.tmp2"));
}

TEST_F(RasterDiskCacheTest, ALoadedRasterKeepsItsPixelsWhenItsFileIsReplacedOrRemoved) {
  RasterDiskCache cache(dir.string());
  ASSERT_TRUE(store(cache, 7, 0xff0000ff));
  RasterDiskCache::Raster red = cache.load(7, 10);
  ASSERT_NE(red.surface, nullptr);
  EXPECT_TRUE(red.opaque);
  EXPECT_EQ(red.opaqueArea, (RasterDiskCache::OpaqueArea{0, 0, 10, 10})) << "kept with the pixels";

  // The same key and size give the same file, so this replaces what red was loaded from.
  ASSERT_TRUE(store(cache, 7, 0xff00ff00));  // another run rewrites it
  RasterDiskCache::Raster green = cache.load(7, 10);
  ASSERT_NE(green.surface, nullptr);
  fs::remove(cache.fileFor(7, 10));
  // The pixels are read only after the file has been replaced and then removed, so a surface still
  // leaning on the current file would show it here.
  EXPECT_EQ(firstPixel(red), 0xff0000ffu);
  EXPECT_EQ(firstPixel(green), 0xff00ff00u);
  SDL_FreeSurface(red.surface);
  SDL_FreeSurface(green.surface);
  // A missing file gives a null surface, which callers have to check for.
  EXPECT_EQ(cache.load(7, 10).surface, nullptr);
}

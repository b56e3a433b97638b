#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RasterDiskCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// Sprite textures by name: DIR/sprites/NAME.svg rasterised at the size it is
/// drawn (rounded up to steps of about an eighth, so that a growing sprite is
/// not rasterised every frame; a stretched one no larger than drawn or than the screen; with exact
/// sizes, one drawn out of its aspect at the size drawn), or
/// DIR/sprites/NAME.png at its own size. An SVG of one plain colour is drawn as a fill and not rasterised.
/// Rasters come from the disk cache when it has them. A size with no raster of
/// its own borrows a near one of the same sprite (animated and scaled sprites; a
/// shrinking one any larger one), and gets its own only once it has been drawn for a
/// few frames running. Textures not drawn for a while are dropped, except the prepared
/// ones, and past a bound of bytes the least recently drawn go; a new scene lets go of the textures
/// of the scene before.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// Sprites come from DIR/sprites; cached textures are dropped.
  void setContentDir(const std::string& dir);
  /// Rasters are also read from and written to this cache.
  void setDiskCache(RasterDiskCache disk);
  /// Rasterise at the exact size drawn (for the software renderer, whose unscaled
  /// copies are many times faster than scaled ones) instead of in steps.
  void setExactSizes(bool exact) { m_exact = exact; }
  /// A sprite drawn with no raster of it at all (one that appears after its scene was prepared,
  /// such as an ad) is rasterised on a worker thread and drawn from the frame it is ready,
  /// instead of stalling a frame. Off-screen runs keep every frame whole.
  void setLateRastersInBackground(bool on) { m_lateInBackground = on; }
  /// A texture for drawing the sprite over pixelSize pixels, or null when it has no file
  /// (or, with late rasters in the background, none yet). Mirrored: the picture turned left
  /// to right (SVG only, with mirrored rasters on).
  SDL_Texture* texture(const std::string& name, Vec2 pixelSize, bool mirrored = false);
  /// A tint, 0xRRGGBBAA: each channel multiplied into the picture's; kUntinted leaves it as it is.
  static constexpr uint32_t kUntinted = 0xffffffff;
  /// With baked tints, the texture of the sprite with the tint multiplied into its pixels, once it has
  /// been drawn in that tint for a few frames running (a renderer that tints each pixel as it copies,
  /// software, copies a plain picture many times faster); until then, or without baked tints, null:
  /// the plain texture is drawn tinted.
  SDL_Texture* tinted(const std::string& name, Vec2 pixelSize, bool mirrored, uint32_t tint);
  void setBakedTints(bool on) { m_bakedTints = on; }
  /// Mirrored pictures get rasters of their own, for a renderer that flips slowly (software).
  void setMirroredRasters(bool on) { m_mirroredRasters = on; }
  /// The sprite's natural size (for SVG only its aspect counts), or zero.
  Vec2 naturalSize(const std::string& name);
  /// True, with its colour, for an SVG that is one plain colour all over: it is drawn as a fill.
  bool plainColour(const std::string& name, Color& colour);
  /// True for a texture without any transparent pixel.
  bool opaque(SDL_Texture* texture) const;
  /// The largest rectangle of a texture that is opaque, in fractions of its width and height
  /// from its top left corner; empty when none is.
  Rect opaqueArea(SDL_Texture* texture) const;
  /// The pixel format of the software renderer's target (0 for none): rasters are converted to
  /// it on their way (on the workers that make them), so that the renderer copies them at its
  /// fastest.
  void setTargetFormat(uint32_t format) { m_target = format; }
  /// A picture stretched out of its aspect gets no raster side longer than this (the screen's longer
  /// side) or than it is drawn on that side, whichever is more.
  void setMaxRasterSide(int pixels) { m_maxSide = std::clamp(pixels, 1, kMaxRaster); }
  /// Textures are dropped, least recently drawn first, while they hold more than this many bytes
  /// (never those drawn in the current or the last frame).
  void setMemoryBound(size_t bytes) { m_bound = bytes; }
  static constexpr size_t kDefaultMemoryBound = size_t{32} << 20;
  /// The bytes of the textures held.
  size_t textureBytes() const { return m_bytes; }
  /// Ends a frame: drops textures unused for a while, and the oldest ones past the bound.
  void endFrame();
  /// Another scene is drawn from this frame on: the textures of the scene before go now, before its
  /// own are made (a prepare does the same, but for those it asks for). They come back from the disk
  /// cache, should that scene return.
  void sceneChanged();

  struct Request {
    std::string name;
    Vec2 pixelSize;
    bool hidden = false;    // not shown now (a popup that opens later)
    bool mirrored = false;  // drawn turned left to right
  };
  /// Reads the named sprites' files and sizes, on all cores.
  void loadSources(const std::vector<std::string>& names);
  /// The same on worker threads while frames go on, a batch at a time: true once every named
  /// sprite is known; until then ask again on a later frame.
  bool loadSourcesInBackground(const std::vector<std::string>& names);
  /// Makes every requested raster ready (from the disk cache, else rasterised on all
  /// cores) and keeps it until the next prepare; the earlier prepared ones may go.
  /// Hidden ones wait for prepareHidden, so that a scene's first frame waits only for what it shows.
  /// With late rasters in the background nothing is waited for: what is not ready is made on
  /// worker threads (or is on its way from rasteriseAhead) and taken in as it arrives.
  void prepare(const std::vector<Request>& requests);
  /// True while shown rasters of the last prepare are on their way; takes in those that arrived.
  bool preparing();
  /// True while any worker is making rasters (a prepare's, late ones or those made ahead): the
  /// calls that wait for them would hold the frame.
  bool working();
  /// Waits for the prepared rasters on their way and takes them in.
  void finishPreparing();
  /// Makes the hidden rasters of the last prepare ready too (once its first frame is shown).
  void prepareHidden();
  /// Starts making the requested rasters on worker threads while frames go on (the next
  /// scene's), up to the bound of bytes; a later prepare or texture takes them instead of
  /// rasterising. Rasters of an earlier call that were not taken are dropped.
  void rasteriseAhead(const std::vector<Request>& requests);

  /// The raster width used for a wanted width, in steps or exact.
  static int rasterWidth(float wanted, bool exact = false);
  static constexpr int kMaxRaster = 4096;
  /// The largest rectangle of a surface whose pixels are all opaque.
  static RasterDiskCache::OpaqueArea largestOpaqueArea(SDL_Surface* surface);
  size_t textureCount() const { return m_textures.size(); }
  /// SVG rasterisations so far (rasters read from the disk cache are not counted).
  size_t rasterisations() const { return m_rasterisations; }

 private:
  struct Source {
    bool found = false;
    bool svg = false;
    std::string path;
    std::string bytes;   // the SVG document
    uint64_t key = 0;    // of the bytes, for the disk cache
    Vec2 natural;        // pixels (PNG) or aspect (SVG)
    bool plain = false;  // an SVG of one colour all over
    Color colour;        // that colour
    SDL_Texture* png = nullptr;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
    bool prepared = false;
    size_t bytes = 0;
  };
  struct Streak {
    long first = 0, last = 0;
  };
  /// A raster: the sprite's name (tagged when mirrored), its width, and its height when it is
  /// stretched out of the picture's aspect (0 at the picture's own).
  struct Key {
    std::string name;
    int width = 0;
    int height = 0;
    uint32_t tint = kUntinted;  // baked into the pixels
    auto operator<=>(const Key&) const = default;
  };

  Source& source(const std::string& name);
  void readSource(const std::string& name, Source& s);
  /// Reads DIR/sprites/NAME.svg into s; false when there is none. Thread-safe.
  bool readSvg(const std::string& name, Source& s) const;
  static void checkProbed(const Source& s);
  /// Takes in the sources read in the background, waiting for them.
  void takeReadSources();
  void probeSource(Source& s);
  /// A raster of the SVG at width: from the disk cache, else rasterised (and stored). Thread-safe.
  RasterDiskCache::Raster raster(const Source& s, int width);
  int widthFor(const Source& s, Vec2 pixelSize) const;
  Key keyFor(const Source& s, const Request& r) const;
  /// With exact sizes, a picture is rasterised as wide as drawn and, when drawn out of its aspect, as
  /// high too (height 0 at its own), so that it is copied unscaled: true with that size, unless its
  /// raster would be resampled from a much larger one.
  bool exactSize(const Source& s, Vec2 pixelSize, int& width, int& height) const;
  /// The width a key's picture is rasterised at (wider than the key for a stretched one, so that
  /// both sides are sharp).
  static int rasterisedWidth(const Source& s, const Key& key);
  /// The raster of a key: the picture at its size, in the target's format, mirrored when the key
  /// says so. Thread-safe.
  RasterDiskCache::Raster raster(const Source& s, const Key& key);
  /// The raster resampled to width x height, its opaque area measured again.
  static void resample(RasterDiskCache::Raster& r, int width, int height);
  /// The tint multiplied into the raster's pixels, its opaque area measured again.
  static void bakeTint(RasterDiskCache::Raster& r, uint32_t tint);
  /// The raster converted to the format it is uploaded in, when there is a target.
  void inTargetFormat(RasterDiskCache::Raster& r) const;
  /// A raster of the sprite near width to borrow, or null.
  Entry* nearRaster(const std::string& name, int width);
  bool steady(const Key& key);
  SDL_Texture* upload(RasterDiskCache::Raster raster);
  /// Sets an entry's texture (the one before destroyed), counting its bytes.
  void setTexture(Entry& e, SDL_Texture* texture);
  void dropEntry(std::map<Key, Entry>::iterator it);
  /// Drops the least recently drawn textures not drawn since that frame (nor kept) while they hold
  /// more than bound bytes.
  void keepWithinBound(long drawnSince, const std::set<Key>& kept, size_t bound);
  /// The bytes a key's raster takes.
  static size_t rasterBytes(const Source& s, const Key& key);
  /// Makes the requested rasters ready and keeps them (prepared).
  void makeReady(const std::vector<Request>& requests, bool shown);
  /// Keeps a raster as prepared.
  void keepPrepared(const Key& key, const RasterDiskCache::Raster& raster);
  /// Takes in the prepared rasters that arrived; with wait, waits for all of them.
  void takeArrived(bool wait);
  /// The raster made on a worker for key, when it is there (its surface null when it failed).
  bool takeMade(const Key& key, RasterDiskCache::Raster& out);
  void dropOldRasters(const std::string& name);
  void destroy(SDL_Texture* texture);
  Entry* borrow(Entry* e);
  void clear();
  /// The raster made ahead for key (after waiting for the worker when wait is true), or none.
  RasterDiskCache::Raster takeAhead(const Key& key, bool wait);
  void waitForAhead();
  /// Takes in the late rasters of a sprite that are done, wanted at their size or not (to borrow).
  void takeLateOf(const std::string& name);
  /// Starts the raster of key on a worker unless it is on its way.
  void rasteriseLate(const Source& s, const Key& key);
  /// Keeps a raster made on a worker until it is taken. Thread-safe.
  void keepAhead(const Key& key, RasterDiskCache::Raster raster);

  SDL_Renderer* m_renderer;
  std::string m_dir;
  RasterDiskCache m_disk;
  std::unordered_map<std::string, Source> m_sources;
  std::map<Key, Entry> m_textures;
  std::map<Key, Streak> m_streaks;
  std::unordered_map<SDL_Texture*, Rect> m_opaqueAreas;  // of the textures that have any
  long m_frame = 0;
  int m_maxSide = kMaxRaster;
  size_t m_bound = kDefaultMemoryBound;
  size_t m_bytes = 0;
  bool m_exact = false;
  bool m_bakedTints = false;
  uint32_t m_target = 0;
  bool m_mirroredRasters = false;
  std::atomic<size_t> m_rasterisations{0};
  std::thread m_aheadWorker;
  std::mutex m_aheadLock;
  std::map<Key, RasterDiskCache::Raster> m_ahead;  // made by the workers, not yet taken
  bool m_lateInBackground = false;
  std::map<Key, std::future<void>> m_late;     // late rasters on their way
  std::future<std::vector<Source>> m_reading;  // sources read in the background
  std::vector<std::string> m_readingNames;     // their names
  std::vector<Request> m_hidden;               // of the last prepare, not yet ready
  std::map<Key, bool> m_pending;               // prepared rasters on their way (true: shown ones)
  std::set<Key> m_aheadKeys;                   // what the ahead worker makes
  std::atomic<bool> m_aheadDone{true};
  std::vector<std::future<void>> m_preparing;  // workers making prepared rasters
};

}  // namespace engine

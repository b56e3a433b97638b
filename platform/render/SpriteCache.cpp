#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"

namespace engine {

namespace {
constexpr long kKeepFrames = 180;
constexpr size_t kRastersPerSprite = 4;
constexpr int kProbeWidth = 64;
// A borrowed raster may be this much narrower than wanted (any wider one keeps a shrinking picture sharp).
constexpr float kBorrowNarrower = 0.85f;
// A size drawn this many frames running stops borrowing and gets its own raster.
constexpr long kSteadyFrames = 8;
// A stretched raster is resampled from one at most this many times its pixels.
constexpr float kMostResampled = 4;

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The RWops only points into svg and the loader leaves it open, so it is closed here whether or
// not loading worked. The caller owns the surface.
SDL_Surface* rasterise(const std::string& svg, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);  // height follows the aspect
  SDL_RWclose(rw);
  return surface;
}

/// The disk key of an SVG: its bytes and the rasteriser's version, whose pixels may differ.
uint64_t diskKey(const std::string& bytes) {
  const SDL_version* v = IMG_Linked_Version();
  // Version 2.6.3 packs to 0x020603. Multiplying by an odd constant keeps different versions
  // different, so a new version misses the rasters of the old one.
  uint64_t version = (uint64_t{v->major} << 16) | (uint64_t{v->minor} << 8) | v->patch;
  return RasterDiskCache::keyOf(bytes) ^ (version * 0x9E3779B97F4A7C15ull);
}

// Marks the key of a mirrored raster: "/" cannot be in a sprite's file name.
constexpr std::string_view kMirroredTag = "/mirrored";

std::vector<std::string> namesOf(const std::vector<SpriteCache::Request>& requests) {
  std::vector<std::string> names;
  names.reserve(requests.size());
  for (const SpriteCache::Request& r : requests) names.push_back(r.name);
  return names;
}

/// The format a raster is uploaded in for a target: opaque ones in the target's own (copied as
/// plain memory), others in its channel order with alpha (blended by the fastest blitters); 0 for
/// no target (as rasterised).
Uint32 uploadFormat(Uint32 target, bool opaque) {
  if (!target || opaque) return target;
  switch (target) {
    case SDL_PIXELFORMAT_RGB888:
      return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888:
      return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBX8888:
      return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRX8888:
      return SDL_PIXELFORMAT_BGRA8888;
    default:
      return SDL_ISPIXELFORMAT_ALPHA(target) ? target : Uint32{SDL_PIXELFORMAT_ARGB8888};
  }
}

/// Turns the picture's rows end for end.
void mirror(SDL_Surface* surface) {
  ptrdiff_t bpp = surface->format->BytesPerPixel;
  if (SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < surface->h; ++y) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    // In a row of 5 pixels, 0 swaps with 4 and 1 with 3; the loop stops at 2, which stays in
    // place.
    for (ptrdiff_t l = 0, r = surface->w - 1; l < r; ++l, --r)
      std::swap_ranges(row + l * bpp, row + (l + 1) * bpp, row + r * bpp);
  }
  SDL_UnlockSurface(surface);
}

/// The surface in RGBA32 (itself when it is), or null; free it with freeConverted.
SDL_Surface* asRgba(SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_RGBA32
             ? surface
             : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}
void freeConverted(SDL_Surface* rgba, SDL_Surface* surface) {
  if (rgba && rgba != surface) SDL_FreeSurface(rgba);
}

const Uint8* rowOf(const SDL_Surface* rgba, int y) {
  return static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
}

/// Fills in how opaque a raster is from its pixels.
void measureOpacity(RasterDiskCache::Raster& r) {
  r.opaqueArea = SpriteCache::largestOpaqueArea(r.surface);
  r.opaque = r.opaqueArea.w == r.surface->w && r.opaqueArea.h == r.surface->h;
}

/// True, with the colour, when every pixel of the surface is the same.
bool uniformColour(SDL_Surface* surface, Color& colour) {
  SDL_Surface* rgba = asRgba(surface);
  bool uniform = rgba && rgba->w > 0 && rgba->h > 0;
  Uint8 first[4] = {0, 0, 0, 0};
  if (uniform) std::copy_n(rowOf(rgba, 0), 4, first);
  for (int y = 0; uniform && y < rgba->h; ++y) {
    const Uint8* row = rowOf(rgba, y);
    for (int x = 0; uniform && x < rgba->w; ++x)
      uniform = std::equal(first, first + 4, row + static_cast<ptrdiff_t>(x) * 4);
  }
  freeConverted(rgba, surface);
  if (uniform) colour = {first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, first[3] / 255.0f};
  return uniform;
}
}  // namespace

RasterDiskCache::OpaqueArea SpriteCache::largestOpaqueArea(SDL_Surface* surface) {
  // Row by row, the run of opaque pixels above each column is a histogram; its largest rectangle
  // (found with a stack of rising bars) is the largest opaque rectangle ending on that row.
  RasterDiskCache::OpaqueArea best;
  SDL_Surface* rgba = asRgba(surface);
  if (!rgba) return best;
  std::vector<int> heights(static_cast<size_t>(rgba->w) + 1, 0), rising;
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* row = rowOf(rgba, y);
    for (int x = 0; x < rgba->w; ++x) heights[x] = row[x * 4 + 3] == 255 ? heights[x] + 1 : 0;
    rising.clear();
    for (int x = 0; x <= rgba->w; ++x) {  // the last bar, of height 0, empties the stack
      while (!rising.empty() && heights[rising.back()] >= heights[x]) {
        int h = heights[rising.back()];
        rising.pop_back();
        int left = rising.empty() ? 0 : rising.back() + 1;
        if (int64_t{h} * (x - left) > int64_t{best.w} * best.h) best = {left, y - h + 1, x - left, h};
      }
      rising.push_back(x);
    }
  }
  freeConverted(rgba, surface);
  return best;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
SpriteCache::~SpriteCache() { clear(); }

// Workers read m_disk through raster, so both kinds of background work must end before it is
// replaced. A read still pending is discarded; its names are not in m_sources, so they are read
// again when asked for.
void SpriteCache::setDiskCache(RasterDiskCache disk) {
  waitForAhead();
  m_reading = {};  // waits for it
  m_readingNames.clear();
  m_disk = std::move(disk);
}

void SpriteCache::clear() {
  waitForAhead();
  m_reading = {};  // waits for it
  m_readingNames.clear();
  for (auto& [key, r] : m_ahead) SDL_FreeSurface(r.surface);
  m_ahead.clear();
  m_pending.clear();
  m_preparing.clear();
  m_aheadKeys.clear();
  for (auto& [key, e] : m_textures) destroy(e.texture);
  for (auto& [name, s] : m_sources) destroy(s.png);
  m_textures.clear();
  m_bytes = 0;
  m_sources.clear();
  m_streaks.clear();
}

void SpriteCache::destroy(SDL_Texture* texture) {
  if (!texture) return;
  m_opaqueAreas.erase(texture);
  SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::upload(RasterDiskCache::Raster raster) {
  inTargetFormat(raster);
  SDL_Surface* surface = raster.surface;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Opaque pictures (backgrounds) can be copied without blending, and hide what they cover.
  const RasterDiskCache::OpaqueArea& a = raster.opaqueArea;
  if (a.w > 0 && a.h > 0) m_opaqueAreas[texture] = {a.x / w, a.y / h, a.w / w, a.h / h};
  return texture;
}

bool SpriteCache::opaque(SDL_Texture* texture) const {
  auto it = m_opaqueAreas.find(texture);
  return it != m_opaqueAreas.end() && it->second.x == 0 && it->second.y == 0 && it->second.w == 1 &&
         it->second.h == 1;
}

Rect SpriteCache::opaqueArea(SDL_Texture* texture) const {
  auto it = m_opaqueAreas.find(texture);
  return it == m_opaqueAreas.end() ? Rect{} : it->second;
}

void SpriteCache::setTexture(Entry& e, SDL_Texture* texture) {
  destroy(e.texture);
  m_bytes -= e.bytes;
  e.texture = texture;
  e.bytes = 0;
  int w = 0, h = 0;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0) e.bytes = size_t{4} * w * h;
  m_bytes += e.bytes;
}

void SpriteCache::dropEntry(std::map<Key, Entry>::iterator it) {
  setTexture(it->second, nullptr);
  m_textures.erase(it);
}

void SpriteCache::setContentDir(const std::string& dir) {
  // Clearing waits for background reads, which use m_dir, so it has to come before the assignment.
  clear();
  m_dir = dir;
}

int SpriteCache::rasterWidth(float wanted, bool exact) {
  if (!(wanted < kMaxRaster)) wanted = kMaxRaster;  // and not a number
  int w = std::clamp(static_cast<int>(std::ceil(wanted - 0.01f)), 1, kMaxRaster);
  if (exact) return w;
  int pow2 = 1;
  while (pow2 < w) pow2 <<= 1;
  int step = std::max(16, pow2 / 8);
  return std::min(kMaxRaster, (w + step - 1) / step * step);
}

// Reads the bytes without decoding them and changes nothing but s, so workers can call it on
// sources of their own. found stays false until probeSource succeeds.
bool SpriteCache::readSvg(const std::string& name, Source& s) const {
  s.path = m_dir + "/sprites/" + name + ".svg";
  if (!readFile(s.path, s.bytes)) return false;
  s.svg = true;
  s.key = diskKey(s.bytes);
  return true;
}

void SpriteCache::readSource(const std::string& name, Source& s) {
  std::string base = m_dir + "/sprites/" + name;
  if (readSvg(name, s)) return;
  if (SDL_Surface* png = IMG_Load((base + ".png").c_str())) {
    s.found = true;
    s.natural = {static_cast<float>(png->w), static_cast<float>(png->h)};
    RasterDiskCache::Raster r;
    r.surface = png;
    measureOpacity(r);
    s.png = upload(r);
  } else {
    Log::error("render", "no sprite \"" + name + "\" (" + base + ".svg or .png)");
  }
}

void SpriteCache::probeSource(Source& s) {
  RasterDiskCache::Raster probe = raster(s, kProbeWidth);
  if (!probe.surface) return;
  s.found = true;
  s.natural = {static_cast<float>(probe.surface->w), static_cast<float>(probe.surface->h)};
  s.plain = uniformColour(probe.surface, s.colour);
  SDL_FreeSurface(probe.surface);
}

RasterDiskCache::Raster SpriteCache::raster(const Source& s, int width) {
  if (RasterDiskCache::Raster kept = m_disk.load(s.key, width); kept.surface) return kept;
  RasterDiskCache::Raster made;
  made.surface = rasterise(s.bytes, width);
  ++m_rasterisations;
  if (made.surface) {
    measureOpacity(made);
    m_disk.store(s.key, width, made);
  }
  return made;
}

SpriteCache::Source& SpriteCache::source(const std::string& name) {
  auto it = m_sources.find(name);
  if (it != m_sources.end()) return it->second;
  loadSources({name});
  return m_sources[name];
}

void SpriteCache::loadSources(const std::vector<std::string>& names) {
  // A name on its way in the background is waited for rather than read twice.
  if (std::any_of(names.begin(), names.end(), [this](const std::string& n) {
        return std::find(m_readingNames.begin(), m_readingNames.end(), n) != m_readingNames.end();
      }))
    takeReadSources();
  // Holds pointers into m_sources while more names are inserted, so that container must not move
  // its elements.
  std::vector<Source*> svgs;
  for (const std::string& name : names) {
    auto [it, added] = m_sources.try_emplace(name);
    if (!added) continue;
    readSource(name, it->second);
    if (it->second.svg) svgs.push_back(&it->second);
  }
  // Each index writes only its own source; errors are logged afterwards, back on the calling
  // thread.
  parallelFor(svgs.size(), [&](size_t i) { probeSource(*svgs[i]); });
  for (Source* s : svgs) checkProbed(*s);
}

void SpriteCache::checkProbed(const Source& s) {
  if (!s.found) Log::error("render", s.path + ": not a picture SDL_image can read");
}

void SpriteCache::takeReadSources() {
  if (!m_reading.valid()) return;
  std::vector<Source> read = m_reading.get();
  // The names are moved out and the member emptied before loadSources runs below; otherwise it
  // could find them still pending and come back here.
  std::vector<std::string> names = std::move(m_readingNames), others;
  m_readingNames.clear();
  for (size_t i = 0; i < read.size(); ++i)
    if (!read[i].svg)
      others.push_back(names[i]);  // a PNG, or no file (which loadSources logs)
    else if (m_sources.try_emplace(names[i], std::move(read[i])).second)
      checkProbed(m_sources[names[i]]);
  loadSources(others);
}

// True once all the names are known. A call during a running read returns false without queueing
// its names, and a call that starts a read returns false too, so the caller repeats it with the
// same names until it gets true.
bool SpriteCache::loadSourcesInBackground(const std::vector<std::string>& names) {
  if (m_reading.valid() && m_reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  takeReadSources();
  std::vector<std::string> unknown;
  for (const std::string& name : names)
    if (!m_sources.count(name) && std::find(unknown.begin(), unknown.end(), name) == unknown.end())
      unknown.push_back(name);
  if (unknown.empty()) return true;
  // Read into sources of the worker's own; what is not an SVG is left to loadSources.
  m_readingNames = std::move(unknown);
  m_reading = std::async(std::launch::async, [this, names = m_readingNames] {
    std::vector<Source> read(names.size());
    parallelFor(names.size(), [&](size_t i) {
      if (readSvg(names[i], read[i])) probeSource(read[i]);
    });
    return read;
  });
  return false;
}

Vec2 SpriteCache::naturalSize(const std::string& name) { return source(name).natural; }

bool SpriteCache::plainColour(const std::string& name, Color& colour) {
  const Source& s = source(name);
  if (!s.found || !s.plain) return false;
  colour = s.colour;
  return true;
}

SpriteCache::Key SpriteCache::keyFor(const Source& s, const Request& r) const {
  // Mirrored rasters are kept under a name no sprite file can have.
  bool mirrored = r.mirrored && m_mirroredRasters;
  Key key{mirrored ? r.name + std::string(kMirroredTag) : r.name, 0, 0};
  if (!exactSize(s, r.pixelSize, key.width, key.height)) key.width = widthFor(s, r.pixelSize);
  return key;
}

bool SpriteCache::exactSize(const Source& s, Vec2 pixelSize, int& width, int& height) const {
  if (!m_exact || s.natural.x <= 0 || s.natural.y <= 0) return false;
  float aspect = s.natural.x / s.natural.y;
  int w = rasterWidth(std::fabs(pixelSize.x), true), h = rasterWidth(std::fabs(pixelSize.y), true);
  if (std::fabs(static_cast<float>(w) / aspect - static_cast<float>(h)) <= 1) {
    width = w, height = 0;  // at its own aspect, as wide as drawn
    return true;
  }
  // Resampled from a raster at the picture's own aspect that covers both sides: not when that
  // would be much larger, nor for a picture larger than a screen (its visible part is cut out).
  float side = std::max(static_cast<float>(w), static_cast<float>(h) * aspect);
  float area = static_cast<float>(w) * static_cast<float>(h);
  float screen = static_cast<float>(m_maxSide) * static_cast<float>(m_maxSide);
  if (side * side / aspect > kMostResampled * area || area > screen || side > kMaxRaster) return false;
  width = w, height = h;
  return true;
}

int SpriteCache::rasterisedWidth(const Source& s, const Key& key) {
  if (!key.height) return key.width;
  float side = static_cast<float>(key.height) * s.natural.x / std::max(1.0f, s.natural.y);
  return rasterWidth(std::max(static_cast<float>(key.width), side), true);
}

size_t SpriteCache::rasterBytes(const Source& s, const Key& key) {
  float height = key.height
                     ? static_cast<float>(key.height)
                     : std::ceil(static_cast<float>(key.width) * s.natural.y / std::max(1.0f, s.natural.x));
  return static_cast<size_t>(4.0f * static_cast<float>(key.width) * height);
}

RasterDiskCache::Raster SpriteCache::raster(const Source& s, const Key& key) {
  RasterDiskCache::Raster r = raster(s, rasterisedWidth(s, key));
  if (r.surface && key.height) resample(r, key.width, key.height);
  if (r.surface && key.tint != kUntinted) bakeTint(r, key.tint);
  if (r.surface) inTargetFormat(r);
  if (r.surface && key.name.ends_with(kMirroredTag)) mirror(r.surface);
  return r;
}

void SpriteCache::resample(RasterDiskCache::Raster& r, int width, int height) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, r.surface->format->format);
  if (!out) return;
  if (SDL_SoftStretchLinear(r.surface, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return;
  }
  SDL_FreeSurface(r.surface);
  r.surface = out;
  r.file.reset();
  measureOpacity(r);
}

void SpriteCache::bakeTint(RasterDiskCache::Raster& r, uint32_t tint) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(r.surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  const unsigned by[4] = {tint >> 24, (tint >> 16) & 0xff, (tint >> 8) & 0xff, tint & 0xff};
  for (int y = 0; y < rgba->h; ++y) {
    Uint8* row = static_cast<Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w * 4; ++x) row[x] = static_cast<Uint8>(row[x] * by[x % 4] / 255);
  }
  SDL_FreeSurface(r.surface);
  r.surface = rgba;
  r.file.reset();
  measureOpacity(r);
}

void SpriteCache::inTargetFormat(RasterDiskCache::Raster& r) const {
  // Converted in place (every format here has four bytes a pixel), so that a large raster is not
  // held twice: the raster becomes a view in the new format of its old surface, which it keeps.
  Uint32 format = uploadFormat(m_target, r.opaque);
  SDL_Surface* old = r.surface;
  if (!format || old->format->format == format || old->format->BytesPerPixel != 4 || SDL_MUSTLOCK(old))
    return;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(old->pixels, old->w, old->h, 32, old->pitch, format);
  if (!view) return;
  if (SDL_ConvertPixels(old->w, old->h, old->format->format, old->pixels, old->pitch, format, old->pixels,
                        old->pitch) != 0) {
    SDL_FreeSurface(view);
    return;
  }
  r.file = std::shared_ptr<void>(
      old, [file = std::move(r.file)](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
  r.surface = view;
}

int SpriteCache::widthFor(const Source& s, Vec2 pixelSize) const {
  // Wide enough for both sides at the sprite's aspect; but a picture stretched out of its aspect gets
  // no side longer than it is drawn or than the screen's longer side, whichever is more.
  float aspect = s.natural.x / std::max(1.0f, s.natural.y);
  Vec2 drawn{std::fabs(pixelSize.x), std::fabs(pixelSize.y)};
  float side = static_cast<float>(m_maxSide);
  float wanted = std::max(drawn.x, drawn.y * aspect);
  return rasterWidth(std::min({wanted, std::max(drawn.x, side), std::max(drawn.y, side) * aspect}), m_exact);
}

SpriteCache::Entry* SpriteCache::nearRaster(const std::string& name, int width) {
  Entry *wider = nullptr, *narrower = nullptr;
  int widerW = 0, narrowerW = 0;
  for (auto it = m_textures.lower_bound({name, 0, 0}); it != m_textures.end() && it->first.name == name;
       ++it) {
    int w = it->first.width;
    if (!it->second.texture || it->first.tint != kUntinted) continue;
    if (w >= width && (!wider || w < widerW)) wider = &it->second, widerW = w;
    if (w < width && w >= width * kBorrowNarrower && w > narrowerW) narrower = &it->second, narrowerW = w;
  }
  return wider ? wider : narrower;  // shrinking a picture keeps it sharp
}

// A width first asked for in frame 10 and in each frame after is steady in frame 18. A skipped
// frame restarts the count; repeated calls within one frame do not change it.
bool SpriteCache::steady(const Key& key) {
  auto [it, added] = m_streaks.try_emplace(key, Streak{m_frame, m_frame});
  Streak& s = it->second;
  if (s.last < m_frame - 1) s.first = m_frame;
  s.last = m_frame;
  return m_frame - s.first >= kSteadyFrames;
}

SpriteCache::Entry* SpriteCache::borrow(Entry* e) {
  e->lastUsed = m_frame;
  return e;
}

SDL_Texture* SpriteCache::texture(const std::string& sprite, Vec2 pixelSize, bool mirrored) {
  Source& s = source(sprite);
  if (!s.found) return nullptr;
  if (!s.svg) return mirrored ? nullptr : s.png;
  Key key = keyFor(s, {sprite, pixelSize, false, mirrored});
  const std::string& name = key.name;
  if (auto it = m_textures.find(key); it != m_textures.end()) return borrow(&it->second)->texture;
  RasterDiskCache::Raster r = takeAhead(key, false);
  if (!r.surface) takeLateOf(name);
  Entry* near = r.surface ? nullptr : nearRaster(name, key.width);
  if (near && !steady(key)) return borrow(near)->texture;
  if (!r.surface && m_lateInBackground) {
    // Made on a worker while the near raster (or nothing) shows; a sprite shown only at much
    // smaller sizes (a growing one) gets its size at once.
    bool none = m_textures.lower_bound({name, 0, 0}) == m_textures.lower_bound({name, kMaxRaster + 1, 0});
    if (near || none) {
      // One raster of a sprite with none on its way at a time: a size that changes every frame
      // borrows that one once it is there.
      auto onItsWay = [&](const auto& made) {
        auto it = made.lower_bound({name, 0, 0});
        return it != made.end() && it->first.name == name;
      };
      if (near ? !m_pending.count(key) : !onItsWay(m_late) && !onItsWay(m_pending)) rasteriseLate(s, key);
      return near ? borrow(near)->texture : nullptr;
    }
  }
  m_streaks.erase(key);
  m_late.erase(key);  // done: r is its raster, or it is made now
  dropOldRasters(name);
  Entry& e = m_textures[key];
  e.lastUsed = m_frame;
  if (!r.surface) r = raster(s, key);
  if (r.surface) setTexture(e, upload(r));
  return e.texture;
}

SDL_Texture* SpriteCache::tinted(const std::string& sprite, Vec2 pixelSize, bool mirrored, uint32_t tint) {
  if (!m_bakedTints || tint == kUntinted) return nullptr;
  Source& s = source(sprite);
  if (!s.found || !s.svg) return nullptr;
  Key key = keyFor(s, {sprite, pixelSize, false, mirrored});
  key.tint = tint;
  if (auto it = m_textures.find(key); it != m_textures.end()) return borrow(&it->second)->texture;
  if (m_lateInBackground) {
    takeLateOf(key.name);
    if (auto it = m_textures.find(key); it != m_textures.end()) return borrow(&it->second)->texture;
  }
  if (!steady(key)) return nullptr;
  if (m_lateInBackground) {
    rasteriseLate(s, key);
    return nullptr;
  }
  m_streaks.erase(key);
  dropOldRasters(key.name);
  Entry& e = m_textures[key];
  e.lastUsed = m_frame;
  if (RasterDiskCache::Raster r = raster(s, key); r.surface) setTexture(e, upload(r));
  return e.texture;
}

void SpriteCache::sceneChanged() { keepWithinBound(m_frame, {}, 0); }

void SpriteCache::prepare(const std::vector<Request>& requests) {
  for (auto& [key, e] : m_textures) e.prepared = false;
  // The scene before's textures go before the new scene's come.
  loadSources(namesOf(requests));
  std::set<Key> wanted;
  for (const Request& r : requests)
    if (const Source& s = m_sources[r.name]; s.found && s.svg) wanted.insert(keyFor(s, r));
  keepWithinBound(m_frame, wanted, 0);
  m_hidden.clear();
  std::vector<Request> shown;
  for (const Request& r : requests) (r.hidden ? m_hidden : shown).push_back(r);
  for (auto& [key, isShown] : m_pending) isShown = false;  // the scene before's
  makeReady(shown, true);
}

void SpriteCache::prepareHidden() {
  std::vector<Request> hidden;
  hidden.swap(m_hidden);
  if (!hidden.empty()) makeReady(hidden, false);
}

bool SpriteCache::takeMade(const Key& key, RasterDiskCache::Raster& out) {
  std::lock_guard<std::mutex> hold(m_aheadLock);
  auto it = m_ahead.find(key);
  if (it == m_ahead.end()) return false;
  out = it->second;
  m_ahead.erase(it);
  return true;
}

void SpriteCache::keepPrepared(const Key& key, const RasterDiskCache::Raster& raster) {
  Entry& e = m_textures[key];
  setTexture(e, raster.surface ? upload(raster) : nullptr);
  e.prepared = true;
  e.lastUsed = m_frame;
}

void SpriteCache::takeArrived(bool wait) {
  if (m_pending.empty()) return;
  if (wait) waitForAhead();
  bool working = !m_aheadDone || std::any_of(m_preparing.begin(), m_preparing.end(), [](auto& f) {
    return f.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  });
  // Unless waited for, a frame uploads no more than about two full-screen pictures: each costs the
  // main thread a copy, and large ones arriving together would hold one frame for long.
  constexpr size_t kUploadsPerFrame = size_t{16} << 20;
  size_t uploaded = 0;
  auto it = m_pending.begin();
  for (; it != m_pending.end() && (wait || uploaded < kUploadsPerFrame);) {
    RasterDiskCache::Raster r;
    if (takeMade(it->first, r)) {
      if (r.surface) uploaded += static_cast<size_t>(r.surface->pitch) * r.surface->h;
      keepPrepared(it->first, r);
      it = m_pending.erase(it);
    } else {
      ++it;
    }
  }
  // With every worker done, what did not come never will (a draw makes it late, if ever drawn).
  if (!working && it == m_pending.end()) {
    m_pending.clear();
    m_preparing.clear();
  }
}

bool SpriteCache::preparing() {
  takeArrived(false);
  return std::any_of(m_pending.begin(), m_pending.end(), [](const auto& p) { return p.second; });
}

bool SpriteCache::working() {
  auto running = [](const std::future<void>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  };
  return !m_aheadDone || std::any_of(m_preparing.begin(), m_preparing.end(), running) ||
         std::any_of(m_late.begin(), m_late.end(), [&](const auto& l) { return running(l.second); });
}

void SpriteCache::finishPreparing() { takeArrived(true); }

void SpriteCache::makeReady(const std::vector<Request>& requests, bool shown) {
  loadSources(namesOf(requests));

  struct Job {
    const Source* source;
    Key key;
    RasterDiskCache::Raster raster;
  };
  std::vector<Job> jobs;
  std::set<Key> queued;
  for (const Request& r : requests) {
    const Source& s = m_sources[r.name];
    if (!s.found || !s.svg || s.plain) continue;
    Key key = keyFor(s, r);
    if (auto it = m_textures.find(key); it != m_textures.end() && it->second.texture) {
      it->second.prepared = true;
      it->second.lastUsed = m_frame;
    } else if (queued.insert(key).second) {
      jobs.push_back({&s, key, {}});
    }
  }
  if (m_lateInBackground) {
    // Taken now when made ahead, else made on workers (or left to the ahead worker making it).
    std::vector<std::pair<const Source*, Key>> missing;
    for (Job& j : jobs) {
      if (takeMade(j.key, j.raster)) {
        keepPrepared(j.key, j.raster);
        continue;
      }
      m_pending[j.key] = shown;
      if (m_aheadDone || !m_aheadKeys.count(j.key)) missing.emplace_back(j.source, j.key);
    }
    if (!missing.empty())
      m_preparing.push_back(std::async(std::launch::async, [this, missing = std::move(missing)] {
        parallelFor(missing.size(), [&](size_t i) {
          keepAhead(missing[i].second, raster(*missing[i].first, missing[i].second));
        });
      }));
    return;
  }
  for (Job& j : jobs) j.raster = takeAhead(j.key, true);
  parallelFor(jobs.size(), [&](size_t i) {
    if (!jobs[i].raster.surface) jobs[i].raster = raster(*jobs[i].source, jobs[i].key);
  });
  for (Job& j : jobs) keepPrepared(j.key, j.raster);
}

void SpriteCache::rasteriseAhead(const std::vector<Request>& requests) {
  takeArrived(true);
  waitForAhead();
  loadSources(namesOf(requests));
  std::map<Key, RasterDiskCache::Raster> kept;
  std::vector<std::pair<const Source*, Key>> jobs;
  // Held beside the scene's own textures until the switch: no more than the bound of them, in the
  // order asked for; the rest is made at the switch.
  size_t bytes = 0;
  for (const Request& r : requests) {
    const Source& s = m_sources[r.name];
    if (!s.found || !s.svg || s.plain) continue;
    Key key = keyFor(s, r);
    if (kept.count(key) || m_textures.count(key)) continue;
    if (bytes += rasterBytes(s, key); bytes > m_bound) break;
    auto made = m_ahead.find(key);
    if (made != m_ahead.end()) {
      kept.insert(m_ahead.extract(made));
    } else if (std::none_of(jobs.begin(), jobs.end(), [&](const auto& j) { return j.second == key; })) {
      jobs.emplace_back(&s, key);
    }
  }
  for (auto& [key, r] : m_ahead) SDL_FreeSurface(r.surface);
  m_ahead = std::move(kept);
  m_aheadKeys.clear();
  if (jobs.empty()) return;
  for (const auto& j : jobs) m_aheadKeys.insert(j.second);
  // Sources are not removed while the worker runs (clear waits for it), and raster() is thread-safe.
  m_aheadDone = false;
  m_aheadWorker = std::thread([this, jobs = std::move(jobs)] {
    parallelFor(jobs.size(),
                [&](size_t i) { keepAhead(jobs[i].second, raster(*jobs[i].first, jobs[i].second)); });
    m_aheadDone = true;
  });
}

void SpriteCache::waitForAhead() {
  if (m_aheadWorker.joinable()) m_aheadWorker.join();
  for (auto& [key, job] : m_late) job.wait();
  m_late.clear();
  for (auto& job : m_preparing) job.wait();
}

void SpriteCache::takeLateOf(const std::string& name) {
  for (auto it = m_late.lower_bound({name, 0, 0}); it != m_late.end() && it->first.name == name;) {
    RasterDiskCache::Raster r;
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
        !takeMade(it->first, r)) {
      ++it;
      continue;
    }
    Entry& e = m_textures[it->first];
    e.lastUsed = m_frame;
    setTexture(e, r.surface ? upload(r) : nullptr);
    it = m_late.erase(it);
  }
}

// Draws may ask again while the raster is being made; only the first request starts a job. The job
// refers to s, which must outlive it, but has its own copy of the key.
void SpriteCache::rasteriseLate(const Source& s, const Key& key) {
  auto [it, added] = m_late.try_emplace(key);
  if (!added) return;
  it->second = std::async(std::launch::async, [this, &s, key] { keepAhead(key, raster(s, key)); });
}

void SpriteCache::keepAhead(const Key& key, RasterDiskCache::Raster raster) {
  std::lock_guard<std::mutex> hold(m_aheadLock);
  RasterDiskCache::Raster& kept = m_ahead[key];
  // The ahead worker and a late job can make the same key; the earlier surface is freed so that it
  // does not leak.
  if (kept.surface) SDL_FreeSurface(kept.surface);
  kept = std::move(raster);
}

// Passes the surface to the caller and removes the entry, so that clear does not free it as well.
RasterDiskCache::Raster SpriteCache::takeAhead(const Key& key, bool wait) {
  if (wait) waitForAhead();
  std::lock_guard<std::mutex> hold(m_aheadLock);
  auto it = m_ahead.find(key);
  if (it == m_ahead.end()) return {};
  RasterDiskCache::Raster r = it->second;
  m_ahead.erase(it);
  return r;
}

void SpriteCache::dropOldRasters(const std::string& name) {
  // A sprite changing size every frame keeps only its few latest rasters (and its prepared ones).
  std::vector<std::map<Key, Entry>::iterator> rasters;
  for (auto it = m_textures.lower_bound({name, 0, 0}); it != m_textures.end() && it->first.name == name; ++it)
    if (!it->second.prepared) rasters.push_back(it);
  if (rasters.size() < kRastersPerSprite) return;
  dropEntry(*std::min_element(rasters.begin(), rasters.end(),
                              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; }));
}

void SpriteCache::keepWithinBound(long drawnSince, const std::set<Key>& kept, size_t bound) {
  if (m_bytes <= bound) return;
  std::vector<std::map<Key, Entry>::iterator> idle;
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
    if (it->second.lastUsed < drawnSince && !kept.count(it->first)) idle.push_back(it);
  std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : idle) {
    if (m_bytes <= bound) break;
    dropEntry(it);
  }
}

void SpriteCache::endFrame() {
  ++m_frame;
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    auto next = std::next(it);
    if (!it->second.prepared && m_frame - it->second.lastUsed > kKeepFrames) dropEntry(it);
    it = next;
  }
  keepWithinBound(m_frame - 1, {}, m_bound);
  std::erase_if(m_streaks, [this](const auto& s) { return s.second.last < m_frame - 1; });
}

}  // namespace engine

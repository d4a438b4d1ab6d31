/*
 * Builds the garage's game data, machine templates and pictures from the tables kMachines and
 * kPrizes and a set of small drawing routines. Generate reads the existing data as lines, replaces
 * or inserts record lines, and writes the result under outRoot. It then derives templates by text
 * replacement from car1 and loader1, and draws the PNG files last. Outputs lists the paths
 * Generate writes, so the two must change together. The first failure sets the error text and ends
 * the run, leaving files already written in place.
 */
#include "tools/garagegen/GarageGen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <glm/glm.hpp>

#include "engine/media/Texture2D.h"
#include "tools/texturegen/Hash.h"

namespace garagegen {
namespace {

using glm::vec3;
using glm::vec4;
namespace fs = std::filesystem;

constexpr int kTex = 128;   // body textures (paint, vinyl)
constexpr int kIcon = 128;  // carousel icons

// ------------------------------------------------------------ the machines
const std::vector<Machine> kMachines = {
    {"car1", "Truck", "Kelvor", true, "car1Unlock", 0, 120, 80, 20, 8, 2, 1.5f, 1},
    {"car2", "Truck2", "Kelvor Long", false, "car2Unlock", 1500, 160, 84, 22, 10, 1.6f, 1.5f, 1.2f},
    {"car3", "Truck3", "Kelvor Titan", false, "car3Unlock", 2000, 200, 88, 24, 12, 1.2f, 1.5f, 1.3f},
    {"loader1", "Loader", "Loader", true, "loader1Unlock", 0, 100, 70, 24, 6, 2, 1.2f, 1},
    {"loader2", "Loader2", "Loader Heavy", false, "loader2Unlock", 1800, 140, 74, 26, 7, 1.6f, 1.2f, 1.1f},
};

struct Paint {
  const char* name;
  vec4 color;
};
// Five paints a machine; the first is owned and applied.
std::vector<Paint> PaintsOf(const std::string& key) {
  // Generate reads entries 0 to 4 without a check, so every list must keep five rows. A key that
  // matches no branch, car1 among them, gets the list at the end.
  if (key == "car2")
    return {{"yellow", {0.95f, 0.75f, 0.1f, 1}}, {"white", {1, 1, 1, 1}}, {"graphite", {0.2f, 0.2f, 0.22f, 1}},
            {"purple", {0.5f, 0.2f, 0.6f, 1}}, {"teal", {0.1f, 0.6f, 0.6f, 1}}};
  if (key == "car3")
    return {{"blue", {0.15f, 0.35f, 0.75f, 1}}, {"silver", {0.75f, 0.75f, 0.78f, 1}}, {"red", {0.75f, 0.1f, 0.1f, 1}},
            {"lime", {0.5f, 0.8f, 0.2f, 1}}, {"orange", {1, 0.6f, 0, 1}}};
  if (key == "loader2")
    return {{"yellow", {0.95f, 0.74f, 0.1f, 1}}, {"orange", {1, 0.5f, 0.05f, 1}}, {"grey", {0.5f, 0.5f, 0.52f, 1}},
            {"green", {0.2f, 0.6f, 0.2f, 1}}, {"blue", {0.1f, 0.3f, 0.8f, 1}}};
  if (key == "loader1")
    return {{"yellow", {0.95f, 0.74f, 0.1f, 1}}, {"red", {0.8f, 0.1f, 0.1f, 1}}, {"blue", {0.1f, 0.3f, 0.8f, 1}},
            {"orange", {1, 0.6f, 0, 1}}, {"green", {0.2f, 0.6f, 0.2f, 1}}};
  // The truck's own green first; its fifth paint is the lottery's orange.
  return {{"green", {0.16f, 0.52f, 0.27f, 1}}, {"red", {0.8f, 0.1f, 0.1f, 1}}, {"blue", {0.1f, 0.3f, 0.8f, 1}},
          {"white", {1, 1, 1, 1}}, {"orange", {1, 0.6f, 0, 1}}};
}

// Rim colours of the five wheels.
const vec4 kRims[5] = {{0.75f, 0.76f, 0.78f, 1}, {0.9f, 0.72f, 0.2f, 1}, {0.12f, 0.12f, 0.13f, 1},
                       {0.8f, 0.12f, 0.1f, 1}, {0.15f, 0.35f, 0.85f, 1}};

// The two base machines. Their Bus templates are the sources the others are derived from, so they
// are read and not written.
bool First(const std::string& key) { return key == "car1" || key == "loader1"; }
// Decides by the key's text, so a new loader must have "loader" in its key; otherwise it gets the
// truck's template, wheel names and icon.
bool IsLoader(const std::string& key) { return key.find("loader") != std::string::npos; }

// The unlock record of item kind/index (1-based) of a machine.
std::string UnlockOf(const std::string& key, char kind, int i) {
  // Comes before the tests on kind, so the first paint, wheel and vinyl share this record. They
  // are the items Generate marks as owned.
  if (i == 1) return "IgnoreNullUnlockItem";
  if (kind == 'P') {
    // For car1 this gives an ad for paint 4, the lottery for paint 5 and a purchase for 2 and 3.
    // For the other machines paint 5 is a purchase too.
    if (i == 4) return "WatchAdUnlockPaint";
    if (i == 5 && key == "car1") return "LotteryReward13";
    return "carPaintUnlock";
  }
  if (kind == 'W') return i == 4 ? "WatchAdUnlockWheel" : "carWheelUnlock";
  // Vinyls 2 to 4 of the base machines are lottery prizes. The names built here must equal those
  // in kPrizes and PrizeRecords: car1 with i 3 gives LotteryRewardImageTruck3.
  if (First(key) && i >= 2 && i <= 4)
    return (key == "car1" ? "LotteryRewardImageTruck" : "LotteryRewardImageloader") + std::to_string(i);
  // Indexed directly by the item number, hence the two blanks in front: 0 is not an item and 1 has
  // returned above. Vinyl 7 gives UnlockImageType3. The last index is 10, so more vinyls need more
  // entries.
  static const char* vinyls[] = {"", "", "UnlockImageType1", "UnlockImageType1", "UnlockImageType2", "UnlockImageType1",
                                 "UnlockImageType2", "UnlockImageType3", "UnlockImageType4", "UnlockImageType5",
                                 "UnlockImageType5"};
  return First(key) ? vinyls[i] : vinyls[std::max(2, i)];
}

// -------------------------------------------------------------- numbers
std::string Num(double v, bool alwaysPoint) {
  // Values within 1e-9 of a whole number print as integers, with ".0" on request: 2 becomes "2.0"
  // for a machine's speed gain and 1 stays "1" in a colour.
  if (std::fabs(v - std::round(v)) < 1e-9) {
    std::string s = std::to_string(static_cast<long long>(std::llround(v)));
    return alwaysPoint ? s + ".0" : s;
  }
  char buf[32];
  // Going back to float lets to_chars find the shortest text that reads back as the same float.
  // The table's 1.6f, widened to double, prints as 1.6 and not as a long tail of digits. The
  // result does not depend on the locale, and to_chars writes no terminator, hence r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, r.ptr);
}
std::string Color(const vec4& c) {
  return "[" + Num(c.r, false) + ", " + Num(c.g, false) + ", " + Num(c.b, false) + ", " + Num(c.a, false) + "]";
}
// Adds the quotes and escapes nothing, so the text must not contain a quote or a backslash.
std::string Q(const std::string& s) { return "\"" + s + "\""; }

// -------------------------------------------------------------- pictures
class Pic {
 public:
  Pic(int w, int h) : t_(w, h, engine::TextureFormat::RGBA32) {}
  int w() const { return t_.width(); }
  int h() const { return t_.height(); }
  // Sets pixels outright, where Put blends. Pictures with clear areas start with a Fill of alpha
  // 0, because the shapes drawn afterwards mix with whatever is there.
  void Fill(const vec4& c) {
    for (int y = 0; y < h(); ++y)
      for (int x = 0; x < w(); ++x) t_.SetPixel(x, y, c);
  }
  // Blends c over the pixel by c.a.
  void Put(int x, int y, const vec4& c) {
    // Points outside the picture are dropped, so callers need not clip.
    if (x < 0 || y < 0 || x >= w() || y >= h()) return;
    const vec4 o = t_.GetPixel(x, y);
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha. Half-transparent red over a clear pixel stays full red at alpha 0.5 instead
    // of darkening; over an opaque pixel the two mix half and half. When both are clear, a is 0
    // and the division is skipped.
    const float a = c.a + o.a * (1.0f - c.a);
    vec3 rgb = a > 0 ? (vec3(c) * c.a + vec3(o) * o.a * (1.0f - c.a)) / a : vec3(0.0f);
    t_.SetPixel(x, y, vec4(rgb, a));
  }
  // Calls f with every pixel's centre as fractions of width and height, and draws where f returns
  // true. f must set the colour before it returns true, since nothing else does. Low v is the
  // bottom of the picture, as the flames and the downward pointer show.
  template <class F>
  void Each(F f) {
    for (int y = 0; y < h(); ++y)
      for (int x = 0; x < w(); ++x) {
        vec4 c;
        if (f((x + 0.5f) / w(), (y + 0.5f) / h(), c)) Put(x, y, c);
      }
  }
  // The radius is a fraction of the width across and of the height upwards, so this is round on
  // square pictures only. On the 160 by 120 machine icon a radius of 0.1 spans 16 pixels sideways
  // and 12 upwards.
  void Disc(float cx, float cy, float r, const vec4& c) {
    Each([&](float u, float v, vec4& o) {
      o = c;
      return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
    });
  }
  // Takes left, bottom, right and top as fractions; a pixel is painted when its centre lies within
  // them.
  void Rect(float x0, float y0, float x1, float y1, const vec4& c) {
    Each([&](float u, float v, vec4& o) {
      o = c;
      return u >= x0 && u <= x1 && v >= y0 && v <= y1;
    });
  }
  // Takes the nearest stored pixel without smoothing. The clamp is needed at the far edge: u = 1
  // on 128 pixels gives index 128, which becomes 127.
  vec4 Sample(float u, float v) const {
    return t_.GetPixel(std::clamp(static_cast<int>(u * w()), 0, w() - 1), std::clamp(static_cast<int>(v * h()), 0, h() - 1));
  }
  bool Save(const fs::path& file, std::string& error) const {
    auto bytes = t_.EncodeToPNG();
    std::error_code ec;
    // The error code is not examined, because a missing directory makes the stream below fail and
    // that is reported.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) error = "cannot write " + file.string();
    return static_cast<bool>(f);
  }

 private:
  engine::Texture2D t_;
};

using texturegen::Hash;

// A paint: the colour with a soft top light and thin panel seams.
Pic PaintTexture(const vec4& c) {
  Pic p(kTex, kTex);
  p.Each([&](float u, float v, vec4& o) {
    // Brightness rises from 0.9 at the bottom to 1 at the top. Seams start at each quarter of the
    // width; on 128 pixels the test catches one column at each, 0, 32, 64 and 96, whose fraction
    // is 0.0156. A limit below that would lose the seams.
    const float shade = 0.9f + 0.1f * v;
    const bool seam = std::fmod(u * 4.0f, 1.0f) < 0.02f;
    o = vec4(vec3(c) * shade * (seam ? 0.82f : 1.0f), 1.0f);
    return true;
  });
  return p;
}

// The vinyls: transparent pictures laid over the paint.
Pic VinylTexture(int design, const vec4& accent, const vec4& second) {
  Pic p(kTex, kTex);
  // Starts clear, so the paint shows wherever a design draws nothing. The design number is the
  // vinyl's item number, and 1 stays empty.
  p.Fill(vec4(0.0f));
  const float pi = 3.14159265f;
  switch (design) {
    case 2:  // racing stripes
      p.Each([&](float u, float, vec4& o) {
        // Two stripes, u 0.36 to 0.48 and 0.52 to 0.64, with a gap of 0.04 in the middle.
        // Elsewhere the clear colour makes the function return false.
        o = std::fabs(u - 0.42f) < 0.06f || std::fabs(u - 0.58f) < 0.06f ? accent : vec4(0.0f);
        return o.a > 0;
      });
      break;
    case 3:  // flames from the bottom
      p.Each([&](float u, float v, vec4& o) {
        // A slow wave with three periods plus a quicker, smaller one gives uneven tongues. The
        // edge stays between 0.09 and 0.61, and its top 0.08 takes the second colour.
        const float edge = 0.35f + 0.18f * std::sin(u * 6 * pi) + 0.08f * std::sin(u * 17 * pi);
        if (v > edge) return false;
        o = v > edge - 0.08f ? second : accent;
        return true;
      });
      break;
    case 4:  // camouflage blobs
      for (int i = 0; i < 18; ++i) {
        // The middle argument differs so that x, y and radius of one blob come from different
        // hashes. Later blobs cover earlier ones, which mixes the two colours.
        const float cx = Hash(i, 1, 7), cy = Hash(i, 2, 7), r = 0.08f + 0.08f * Hash(i, 3, 7);
        p.Disc(cx, cy, r, i % 2 ? accent : second);
      }
      break;
    case 5:  // a chequered band
      p.Each([&](float u, float v, vec4& o) {
        if (v < 0.4f || v > 0.6f) return false;
        // Between v 0.4 and 0.6 the cell number v * 10 is 4 or 5, so the band has two rows. At u
        // 0.05 and v 0.45 the sum is 0 + 4, even and white; at v 0.55 it is 5 and takes the
        // accent.
        o = (static_cast<int>(u * 10) + static_cast<int>(v * 10)) % 2 ? accent : vec4(1, 1, 1, 1);
        return true;
      });
      break;
    case 6:  // the garage's badge: a ring with a K of bars
      p.Disc(0.5f, 0.5f, 0.34f, accent);
      // Drawn over the larger disc, it leaves a ring 0.07 wide. The bars must follow, or this disc
      // would cover them.
      p.Disc(0.5f, 0.5f, 0.27f, vec4(1, 1, 1, 1));
      p.Rect(0.38f, 0.32f, 0.45f, 0.68f, accent);
      p.Each([&](float u, float v, vec4& o) {
        o = accent;
        // Distances from two lines with slopes 1.2 and -1.2 that meet at (0.45, 0.5), the right
        // edge of the upright bar. Cut off at u 0.64, they form the arms of the K.
        const float a = std::fabs((v - 0.5f) - (u - 0.45f) * 1.2f), b = std::fabs((v - 0.5f) + (u - 0.45f) * 1.2f);
        return u > 0.45f && u < 0.64f && (a < 0.035f || b < 0.035f);
      });
      break;
    case 7:  // zigzag
      p.Each([&](float u, float v, vec4& o) {
        // The fmod term makes a triangle wave with four periods. At u 0 it is 1 and z is 0.62; at
        // u 0.125 it is 0 and z is 0.5.
        const float z = 0.5f + 0.12f * std::fabs(std::fmod(u * 8.0f, 2.0f) - 1.0f);
        o = accent;
        return std::fabs(v - z) < 0.05f;
      });
      break;
    case 8:  // polka dots
      // Five by five dots with centres at 0.1, 0.3 and so on to 0.9; the parity of i + j
      // alternates the colours like a chessboard.
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) p.Disc((i + 0.5f) / 5, (j + 0.5f) / 5, 0.06f, (i + j) % 2 ? accent : second);
      break;
    case 9:  // waves
      p.Each([&](float u, float v, vec4& o) {
        const float w = 0.5f + 0.1f * std::sin(u * 4 * pi);
        // The second wave runs 0.15 below the first. Their half widths, 0.04 and 0.03, keep them
        // apart, so the order of the tests does not matter.
        o = std::fabs(v - w) < 0.04f ? accent : (std::fabs(v - w + 0.15f) < 0.03f ? second : vec4(0.0f));
        return o.a > 0;
      });
      break;
    case 10:  // stars
      for (int i = 0; i < 7; ++i) {
        // With Hash between 0 and 1 the centres lie from 0.12 to 0.88. The longest ray below is
        // 0.085, so no star touches the picture's edge.
        const float cx = 0.12f + 0.76f * Hash(i, 4, 3), cy = 0.12f + 0.76f * Hash(i, 5, 3);
        p.Each([&](float u, float v, vec4& o) {
          const float dx = u - cx, dy = v - cy, a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
          // The cosine peaks five times in a turn, which makes five rays: the outline swings
          // between 0.015 and 0.085 from the centre.
          const float lim = 0.05f + 0.035f * std::cos(5 * a);
          o = i % 2 ? accent : second;
          return r < lim;
        });
      }
      break;
    default:
      break;  // 1: no vinyl
  }
  return p;
}

Pic WheelTexture(const vec4& rim) {
  // A small picture is enough for a soft slope: brightness goes from 0.85 at the lower left to 1
  // at the upper right.
  Pic p(16, 16);
  p.Each([&](float u, float v, vec4& o) {
    o = vec4(vec3(rim) * (0.85f + 0.15f * (u + v) * 0.5f), 1.0f);
    return true;
  });
  return p;
}

// ----------------------------------------------------------------- icons
Pic WheelIcon(int style, const vec4& rim) {
  Pic p(kIcon, kIcon);
  p.Fill(vec4(0.0f));
  p.Disc(0.5f, 0.5f, 0.46f, vec4(0.07f, 0.07f, 0.07f, 1));
  // For styles 1 to 5 the inner radius goes from 0.23 to 0.35 and the rim disc from 0.29 to 0.41,
  // which stays inside the tyre's 0.46. A style above 6 would push the rim beyond the tyre.
  const float inner = 0.2f + 0.03f * style;
  p.Disc(0.5f, 0.5f, inner + 0.06f, rim);
  const int spokes = 3 + style;
  p.Each([&](float u, float v, vec4& o) {
    const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
    // Turns the angle into a count of spokes, so whole numbers are the middles of spokes. Pixels
    // more than 0.18 away from one are the gaps and get the darker colour; the rim disc beneath
    // shows through as spokes. Style 1 has four of them.
    const float a = std::atan2(dy, dx) * spokes / (2 * 3.14159265f);
    o = vec4(vec3(rim) * 0.55f, 1);
    return r < inner && std::fabs(a - std::round(a)) > 0.18f;
  });
  p.Disc(0.5f, 0.5f, 0.06f, vec4(0.3f, 0.3f, 0.32f, 1));
  return p;
}

Pic PaintIcon(const vec4& c) {
  Pic p(kIcon, kIcon);
  p.Fill(vec4(0.0f));
  p.Disc(0.5f, 0.5f, 0.42f, vec4(0.1f, 0.1f, 0.1f, 1));
  // Laid over a dark disc of radius 0.42, which leaves an outline so that white and pale paints
  // stay visible.
  p.Disc(0.5f, 0.5f, 0.38f, c);
  return p;
}

// A side view of the machine in its first paint.
Pic MachineIcon(const Machine& m, const vec4& paint) {
  Pic p(160, 120);
  p.Fill(vec4(0.0f));
  const vec4 dark(0.12f, 0.12f, 0.13f, 1), glass(0.3f, 0.45f, 0.6f, 1), cab(0.93f, 0.93f, 0.89f, 1);
  if (IsLoader(m.key)) {
    // Enlarges the tyres of the heavier loader from 0.17 to about 0.19; the hubs keep their size.
    const float big = m.key == "loader2" ? 1.12f : 1.0f;
    p.Rect(0.22f, 0.32f, 0.62f, 0.62f, paint);
    p.Rect(0.42f, 0.55f, 0.62f, 0.9f, cab);
    p.Rect(0.46f, 0.62f, 0.58f, 0.84f, glass);
    p.Rect(0.62f, 0.42f, 0.84f, 0.48f, dark);
    p.Rect(0.8f, 0.2f, 0.95f, 0.5f, vec4(0.55f, 0.45f, 0.12f, 1));
    p.Disc(0.3f, 0.25f, 0.17f * big, dark);
    p.Disc(0.62f, 0.25f, 0.17f * big, dark);
    p.Disc(0.3f, 0.25f, 0.07f, vec4(0.7f, 0.7f, 0.72f, 1));
    p.Disc(0.62f, 0.25f, 0.07f, vec4(0.7f, 0.7f, 0.72f, 1));
  } else {
    // The body starts at 0.05, so it ends at 0.67 for car1, 0.75 for car2 and 0.79 for car3. The
    // cab starts at 0.72 and is drawn later, hiding the overlap of the longer bodies. A new truck
    // key gets car1's size until it is named here.
    const float len = m.key == "car3" ? 0.74f : m.key == "car2" ? 0.7f : 0.62f;
    const float top = m.key == "car3" ? 0.84f : 0.78f;
    p.Rect(0.05f, 0.26f, 0.95f, 0.34f, dark);
    p.Rect(0.05f, 0.32f, 0.05f + len, top, paint);
    p.Rect(0.05f, 0.42f, 0.05f + len, 0.46f, vec4(0.96f, 0.82f, 0.15f, 1));
    p.Rect(0.72f, 0.32f, 0.94f, 0.72f, cab);
    p.Rect(0.8f, 0.52f, 0.92f, 0.68f, glass);
    for (float x : {0.18f, 0.32f, 0.82f}) {
      p.Disc(x, 0.22f, 0.1f, dark);
      p.Disc(x, 0.22f, 0.045f, vec4(0.7f, 0.7f, 0.72f, 1));
    }
  }
  return p;
}

// The level select's sprites.
Pic Star(bool light) {
  Pic p(64, 64);
  p.Fill(vec4(0.0f));
  const vec4 c = light ? vec4(1.0f, 0.82f, 0.15f, 1) : vec4(0.25f, 0.27f, 0.32f, 1);
  p.Each([&](float u, float v, vec4& o) {
    // dx comes first in atan2, so the angle is measured from straight up and one ray points
    // upwards. The outline runs from 0.13 to 0.47 from the centre.
    const float dx = u - 0.5f, dy = v - 0.48f, a = std::atan2(dx, dy), r = std::sqrt(dx * dx + dy * dy);
    o = c;
    return r < 0.3f + 0.17f * std::cos(5 * a);
  });
  return p;
}
Pic Lock() {
  Pic p(64, 80);
  p.Fill(vec4(0.0f));
  const vec4 body(0.95f, 0.75f, 0.2f, 1), dark(0.3f, 0.22f, 0.05f, 1);
  p.Each([&](float u, float v, vec4& o) {  // the shackle
    // Keeps the upper half of a ring with radii 0.19 and 0.29. The two rectangles after it
    // continue the legs at the same places, u 0.21 to 0.31 and 0.69 to 0.79, down to the body's
    // top at 0.6.
    const float dx = u - 0.5f, dy = v - 0.62f, r = std::sqrt(dx * dx + dy * dy);
    o = vec4(0.75f, 0.76f, 0.8f, 1);
    return r > 0.19f && r < 0.29f && v > 0.6f;
  });
  p.Rect(0.21f, 0.6f, 0.31f, 0.66f, vec4(0.75f, 0.76f, 0.8f, 1));
  p.Rect(0.69f, 0.6f, 0.79f, 0.66f, vec4(0.75f, 0.76f, 0.8f, 1));
  p.Rect(0.12f, 0.05f, 0.88f, 0.6f, body);
  p.Disc(0.5f, 0.36f, 0.08f, dark);
  p.Rect(0.46f, 0.14f, 0.54f, 0.34f, dark);
  return p;
}
// The coin shop's pictures: a coin, and a screen crossed out for the
// remove-ads offer.
Pic Coin() {
  Pic p(96, 96);
  p.Fill(vec4(0.0f));
  p.Disc(0.5f, 0.5f, 0.46f, vec4(0.85f, 0.6f, 0.08f, 1));
  p.Disc(0.5f, 0.5f, 0.38f, vec4(1.0f, 0.82f, 0.2f, 1));
  p.Rect(0.44f, 0.28f, 0.56f, 0.72f, vec4(0.85f, 0.6f, 0.08f, 1));
  return p;
}
Pic RemoveAds() {
  Pic p(128, 128);
  p.Fill(vec4(0.0f));
  p.Rect(0.1f, 0.25f, 0.9f, 0.8f, vec4(0.2f, 0.22f, 0.26f, 1));
  p.Rect(0.16f, 0.31f, 0.84f, 0.74f, vec4(0.35f, 0.6f, 0.9f, 1));
  p.Rect(0.4f, 0.14f, 0.6f, 0.25f, vec4(0.2f, 0.22f, 0.26f, 1));
  p.Rect(0.28f, 0.1f, 0.72f, 0.15f, vec4(0.2f, 0.22f, 0.26f, 1));
  // The sum of the offsets is 0 along a line from the upper left to the lower right, so this draws
  // a slanted band. The limits on u end it at the sides of the frame.
  p.Each([&](float u, float v, vec4& o) {  // the red stroke across the screen
    o = vec4(0.9f, 0.15f, 0.12f, 1);
    return std::fabs((u - 0.5f) + (v - 0.52f)) < 0.07f && u > 0.1f && u < 0.9f;
  });
  return p;
}

// ---------------------------------------------------------------- records
std::string ItemLine(const std::string& key, bool owned, const std::string& tex, const vec4& color,
                     const std::string& unlock) {
  // The exact spacing of the opening "_key" part matters: the searches in UpsertRecord and
  // Generate compare it as text. The comma between records is left to ReplaceSchema. The icon
  // takes the item's key, so its picture must be saved under that name.
  return "      {\"_key\": " + Q(key) + ", \"isunlcok\": " + (owned ? "true" : "false") + ", \"resouce\": " + Q(tex) +
         ", \"icon\": " + Q(key) + ", \"paintcolor\": " + Color(color) + ", \"unLockItem\": " + Q(unlock) + "}";
}

// List("car1", "Paint", 5) gives ["car1_Paint1", and so on to "car1_Paint5"]; an n of 0 gives an
// empty list.
std::string List(const std::string& key, const char* kind, int n) {
  std::string s = "[";
  for (int i = 1; i <= n; ++i) s += (i > 1 ? ", " : "") + Q(key + "_" + kind + std::to_string(i));
  return s + "]";
}

std::string CarLine(const Machine& m) {
  const std::string& k = m.key;
  // A machine starts at level 0 with item 1 of each kind both applied and tried on. The counts 5,
  // 5 and 10 in the lists must match the loops in Generate and Outputs, or the record would name
  // items that have no record or picture.
  return "      {\"_key\": " + Q(k) + ", \"isunlcok\": " + (m.owned ? "true" : "false") +
         ", \"upDateMoney\": " + std::to_string(m.upgradePrice) + ", \"nowLevel\": 0, \"maxLevel\": 10, \"speed\": " +
         Num(m.speed, true) + ", \"handle\": " + Num(m.handle, true) + ", \"tankStart\": " + Num(m.tank, true) +
         ", \"addspeed\": " + Num(m.addspeed, true) + ", \"addhandle\": " + Num(m.addhandle, true) +
         ", \"addTank\": " + Num(m.addTank, true) + ", \"toshow\": " + Q(k) + ", \"unLockItem\": " + Q(m.unlock) +
         ", \"nowpaint\": " + Q(k + "_Paint1") + ", \"temppaint\": " + Q(k + "_Paint1") + ", \"nowwheel\": " +
         Q(k + "_Wheel1") + ", \"tempwheel\": " + Q(k + "_Wheel1") + ", \"tempimage\": " + Q(k + "_Image1") +
         ", \"nowimage\": " + Q(k + "_Image1") + ", \"paint_list\": " + List(k, "Paint", 5) +
         ", \"wheel_list\": " + List(k, "Wheel", 5) + ", \"image_list\": " + List(k, "Image", 10) + "}";
}

// A newline at the very end makes no extra empty line, so joining the lines with "\n" after each
// keeps the line count.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string l;
  while (std::getline(ss, l)) out.push_back(l);
  return out;
}

// Replaces the record lines of a schema.
bool ReplaceSchema(std::vector<std::string>& lines, const std::string& schema, const std::vector<std::string>& records,
                   std::string& error) {
  // Matches the header as exact text, spacing included. The header line and the closing line are
  // kept; the lines between them are thrown away and replaced.
  const std::string head = "{\"name\": \"" + schema + "\", \"records\": [";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(head) == std::string::npos) continue;
    std::size_t end = i + 1;
    // A schema ends at the first line whose first characters after spaces are "]}". This is why
    // each record has to stand on one line of its own.
    auto closes = [](const std::string& l) {
      const std::size_t p = l.find_first_not_of(' ');
      return p != std::string::npos && l.compare(p, 2, "]}") == 0;
    };
    while (end < lines.size() && !closes(lines[end])) ++end;
    // Without a closing line nothing is erased; the search ends and the error below is returned.
    if (end >= lines.size()) break;
    std::vector<std::string> body;
    // Every record but the last gets a comma, since JSON allows none before the closing bracket.
    for (std::size_t r = 0; r < records.size(); ++r) body.push_back(records[r] + (r + 1 < records.size() ? "," : ""));
    lines.erase(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(end));
    // The position is computed afresh from i, because the erase above invalidates iterators from
    // there on. The header stays at i, so i + 1 is still the right place.
    lines.insert(lines.begin() + static_cast<long>(i) + 1, body.begin(), body.end());
    return true;
  }
  error = "the game data has no schema \"" + schema + "\" written one record a line";
  return false;
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Binary mode keeps "\n" as it is on every platform.
  std::ofstream f(file, std::ios::binary);
  f << text;
  if (!f) error = "cannot write " + file.string();
  return static_cast<bool>(f);
}

bool ReadText(const fs::path& file, std::string& out, std::string& error) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    error = "cannot read " + file.string();
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "aa" with "a" to "ab" gives "abab". The searched text must not be empty, or
// the loop would find a match forever.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
  return s;
}

std::string WheelMeshes(const Machine& m) {
  const std::string base = IsLoader(m.key) ? "LoaderWheel" : "TruckWheel";
  std::string s = "[";
  // The first wheel has no number: car2 gives "Truck2#TruckWheel", then "Truck2#TruckWheel2" up to
  // 5. The part before # is the machine's own model, the part after it depends only on truck or
  // loader.
  for (int i = 1; i <= 5; ++i)
    s += (i > 1 ? ", " : "") + Q(m.model + "#" + base + (i == 1 ? std::string() : std::to_string(i)));
  return s + "]";
}


// ---------------------------------------------------------------- lottery
// The daily spin's prizes: the "Lottery" records in wheel order and the
// unlock records the lottery owns (its coin packs, fuel, another spin,
// nothing). The item, machine and ad-removal prizes are the unlock records of
// those items and machines and the coin shop's "removead"; once their stock
// has run out a cell shows its backup coin pack.
struct Prize {
  const char* key;      // the "Lottery" record
  const char* unlock;   // its prize
  const char* backup;   // the prize once the stock has run out
  float weight;
  int forcedAt;         // the reward count at which it is won for sure (-1 never)
};
// The weights add up to 100, so each reads as a percentage; a changed weight needs another
// adjusted to keep that. Prizes whose record below has a goodcount of 1 name a coin pack as
// backup, and those with -1 name themselves.
const Prize kPrizes[] = {
    {"Lottery1", "LotteryRewardCoin1", "LotteryRewardCoin1", 12, -1},
    {"Lottery2", "LotteryRewardCoin2", "LotteryRewardCoin2", 12, -1},
    {"Lottery3", "LotteryRewardCoin3", "LotteryRewardCoin3", 11, -1},
    {"Lottery4", "LotteryRewardCoin4", "LotteryRewardCoin4", 10, -1},
    {"Lottery5", "LotteryRewardCoin5", "LotteryRewardCoin5", 9, -1},
    {"Lottery6", "LotteryRewardCoin6", "LotteryRewardCoin6", 8, -1},
    {"Lottery7", "LotteryRewardFuel", "LotteryRewardFuel", 6, -1},
    {"Lottery8", "removead", "LotteryRewardCoin9", 1, -1},
    {"Lottery9", "loader2Unlock", "LotteryRewardCoin10", 1, -1},
    {"Lottery10", "LotteryReward11", "LotteryReward11", 6, -1},
    {"Lottery11", "LotteryReward12", "LotteryReward12", 10, -1},
    {"Lottery12", "LotteryReward13", "LotteryRewardCoin10", 2, -1},
    {"Lottery13", "LotteryRewardImageTruck2", "LotteryRewardCoin10", 2, 0},
    {"Lottery14", "LotteryRewardImageTruck3", "LotteryRewardCoin10", 2, -1},
    {"Lottery15", "LotteryRewardImageTruck4", "LotteryRewardCoin10", 2, -1},
    {"Lottery16", "LotteryRewardImageloader2", "LotteryRewardCoin10", 2, -1},
    {"Lottery17", "LotteryRewardImageloader3", "LotteryRewardCoin10", 2, -1},
    {"Lottery18", "LotteryRewardImageloader4", "LotteryRewardCoin10", 2, -1},
};

// One unlock record before it becomes text. Except for look, which decides only what DrawLottery
// paints, the fields go into the line PrizeLine writes.
struct PrizeRecord {
  std::string key;
  int goodcount;
  int coin;
  std::string icon, info, unlockType, itemType;
  int look;  // the icon drawn for it: 0 none (an item's own icon), 1 coins, 2 fuel, 4 spin, 5 nothing
};
std::vector<PrizeRecord> PrizeRecords() {
  std::vector<PrizeRecord> out;
  // One amount for each of the ten packs. It ends up as text in info, so LotteryRewardCoin3
  // carries "50" while its coin field stays 0.
  const int coins[] = {20, 30, 50, 60, 80, 100, 120, 150, 200, 300};
  for (int i = 1; i <= 10; ++i) {
    const std::string k = "LotteryRewardCoin" + std::to_string(i);
    out.push_back({k, -1, 0, "Icons/" + k, std::to_string(coins[i - 1]), "Gift", "CashPack", 1});
  }
  out.push_back({"LotteryReward11", -1, 0, "Icons/LotteryReward11", "Spin again", "Gift", "LotteryChance", 4});
  out.push_back({"LotteryReward12", -1, 0, "Icons/LotteryReward12", "Better luck next time", "Gift", "LotteryEmpty", 5});
  // Look 0 with a path under Icon/ reuses the picture Generate draws for the item itself, here
  // car1's fifth paint. Drawing one here as well would write the same file twice.
  out.push_back({"LotteryReward13", 1, 300, "Icon/car1_Paint5", "Orange paint", "Coin", "Paint", 0});
  out.push_back({"LotteryRewardFuel", -1, 0, "Icons/LotteryRewardFuel", "50", "Gift", "Fuel", 2});
  // Repeats the price and name of loader2 in kMachines. This record is the one that ends up in the
  // data, so the two have to be changed together.
  out.push_back({"loader2Unlock", 1, 1800, "Icon/CarIcons/loader2", "Loader Heavy", "Coin", "Vehicle", 0});
  for (int i = 2; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    out.push_back({"LotteryRewardImageTruck" + n, 1, 350, "Icon/car1_Image" + n, "Truck vinyl", "Coin", "Image", 0});
    out.push_back({"LotteryRewardImageloader" + n, 1, 350, "Icon/loader1_Image" + n, "Loader vinyl", "Coin", "Image", 0});
  }
  return out;
}

std::string PrizeLine(const PrizeRecord& p) {
  return "      {\"_key\": " + Q(p.key) + ", \"goodcount\": " + std::to_string(p.goodcount) + ", \"coin\": " +
         std::to_string(p.coin) + ", \"firstPurchaseUnlock\": \"\", \"icon\": " + Q(p.icon) + ", \"info\": " +
         Q(p.info) + ", \"unlockType\": " + Q(p.unlockType) + ", \"itemType\": " + Q(p.itemType) + "}";
}

std::string LotteryLine(const Prize& p) {
  // The forced count goes out as repeatability and the weight as probability, with a decimal
  // point: 12 is written 12.0.
  return "      {\"_key\": " + Q(p.key) + ", \"repeatability\": " + std::to_string(p.forcedAt) +
         ", \"probability\": " + Num(p.weight, true) + ", \"info\": \"\", \"backupUnlockItemKey\": " + Q(p.backup) +
         ", \"unLockItem\": " + Q(p.unlock) + "}";
}

// Writes a record line of a schema: replaces the line of that key, or adds
// it after the line of `after` (which is not the schema's last).
bool UpsertRecord(std::vector<std::string>& lines, const std::string& key, const std::string& line,
                  const std::string& after, std::string& error) {
  // The closing quote and comma belong to the search, so "Lottery1" does not match "Lottery10".
  // The search covers all schemas and takes the first hit, so a key used in two schemas would
  // change whichever comes first.
  const std::string probe = "{\"_key\": " + Q(key) + ",";
  for (auto& l : lines)
    if (l.find(probe) != std::string::npos) {
      // Keeps the comma state of the old line, because the last record of a schema has none and
      // must stay that way.
      const bool comma = !l.empty() && l.back() == ',';
      l = line + (comma ? "," : "");
      return true;
    }
  const std::string anchor = "{\"_key\": " + Q(after) + ",";
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(anchor) != std::string::npos) {
      // The new line goes directly behind the anchor, so several records added after the same one
      // end up in reverse order. Its comma is valid because another record follows the anchor.
      lines.insert(lines.begin() + static_cast<long>(i) + 1, line + ",");
      return true;
    }
  error = "the game data has no record \"" + after + "\" to add \"" + key + "\" after";
  return false;
}

// ---- the lottery's pictures
const vec4 kGold(1.0f, 0.8f, 0.15f, 1), kGoldDark(0.75f, 0.5f, 0.05f, 1);
Pic CoinsIcon(int tier) {  // 1..10: more coins for more money
  Pic p(kIcon, kIcon);
  p.Fill(vec4(0.0f));
  // Four heights to a stack count: tier 1 is one stack of 2, tier 4 one stack of 5, tier 5 two
  // stacks of 2 and tier 10 three stacks of 3.
  const int stacks = 1 + (tier - 1) / 4, height = 2 + (tier - 1) % 4;
  for (int s = 0; s < stacks; ++s)
    for (int k = 0; k < height; ++k) {
      // Spreads the stacks evenly about the middle: three stand at 0.2, 0.5 and 0.8. Coins are
      // drawn from the bottom up, each 0.11 higher with a half height of 0.06, so a coin slightly
      // covers the one below.
      const float cx = 0.5f + (static_cast<float>(s) - (stacks - 1) * 0.5f) * 0.3f, cy = 0.22f + 0.11f * k;
      p.Each([&](float u, float v, vec4& o) {
        // Scales the offsets by the half axes, so 1 is the edge of the flat ellipse; beyond 0.6
        // the darker gold forms the rim.
        const float dx = (u - cx) / 0.16f, dy = (v - cy) / 0.06f;
        if (dx * dx + dy * dy > 1.0f) return false;
        o = dx * dx + dy * dy > 0.6f ? kGoldDark : kGold;
        return true;
      });
    }
  return p;
}
Pic FuelIcon() {
  Pic p(kIcon, kIcon);
  p.Fill(vec4(0.0f));
  const vec4 red(0.85f, 0.15f, 0.1f, 1), dark(0.45f, 0.06f, 0.04f, 1);
  p.Rect(0.22f, 0.1f, 0.78f, 0.76f, red);
  p.Rect(0.58f, 0.76f, 0.72f, 0.88f, dark);  // the spout
  p.Rect(0.28f, 0.68f, 0.5f, 0.74f, dark);   // the handle
  p.Each([&](float u, float v, vec4& o) {    // an X of the stamped sides
    o = vec4(0.65f, 0.1f, 0.08f, 1);
    // Distances from the two diagonals through (0.5, 0.43), the middle of the can's body.
    const float a = std::fabs((u - 0.5f) - (v - 0.43f)), b = std::fabs((u - 0.5f) + (v - 0.43f));
    return u > 0.28f && u < 0.72f && v > 0.16f && v < 0.7f && (a < 0.03f || b < 0.03f);
  });
  return p;
}
Pic SpinIcon() {
  Pic p(kIcon, kIcon);
  p.Fill(vec4(0.0f));
  const float pi = 3.14159265f;
  p.Each([&](float u, float v, vec4& o) {  // three quarters of a ring
    const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
    o = vec4(0.2f, 0.75f, 0.35f, 1);
    // atan2 runs from -pi to pi, so the angle test leaves out -180 to -135 degrees, a gap at the
    // lower left. The ring's end there lies near (0.27, 0.27), where the arrow head is placed.
    return r > 0.26f && r < 0.38f && a > -pi * 0.75f;
  });
  p.Each([&](float u, float v, vec4& o) {  // the arrow head at its end
    o = vec4(0.2f, 0.75f, 0.35f, 1);
    // Relative to (0.28, 0.24) the head is 0.32 wide at its base, y -0.06, and narrows to a tip at
    // y 0.14, so it points up into the gap.
    const float x = u - 0.28f, y = v - 0.24f;
    return y < 0.14f && y > -0.06f && std::fabs(x) < (0.14f - y) * 0.8f;
  });
  return p;
}
Pic NothingIcon() {
  Pic p(kIcon, kIcon);
  p.Fill(vec4(0.0f));
  p.Each([&](float u, float v, vec4& o) {
    o = vec4(0.55f, 0.57f, 0.62f, 1);
    const float a = std::fabs((u - 0.5f) - (v - 0.5f)), b = std::fabs((u - 0.5f) + (v - 0.5f));
    return u > 0.2f && u < 0.8f && v > 0.2f && v < 0.8f && (a < 0.07f || b < 0.07f);
  });
  return p;
}
// The wheel's disc (a white circle the sectors fill), a lamp, the pointer and the gift.
Pic DiscSprite() {
  Pic p(256, 256);
  p.Fill(vec4(0.0f));
  p.Disc(0.5f, 0.5f, 0.5f, vec4(1));
  return p;
}
Pic LampSprite() {
  Pic p(32, 32);
  p.Fill(vec4(0.0f));
  p.Each([&](float u, float v, vec4& o) {
    // Doubled so that 1 is the picture's edge. From 0.8 outwards alpha falls from 1 to 0, for
    // instance 0.5 at 0.9, which softens the lamp's border.
    const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
    if (r > 1.0f) return false;
    o = vec4(1, 1, 1, r > 0.8f ? (1.0f - r) * 5.0f : 1.0f);
    return true;
  });
  return p;
}
Pic PointerSprite() {
  Pic p(64, 64);
  p.Fill(vec4(0.0f));
  p.Each([&](float u, float v, vec4& o) {  // a triangle pointing down
    o = vec4(1);
    // The half width grows with v: nothing at the bottom, the full picture width at the top.
    return std::fabs(u - 0.5f) < v * 0.5f;
  });
  return p;
}
Pic GiftSprite() {
  Pic p(128, 128);
  p.Fill(vec4(0.0f));
  const vec4 box(0.85f, 0.15f, 0.25f, 1), ribbon(1.0f, 0.85f, 0.2f, 1);
  p.Rect(0.14f, 0.08f, 0.86f, 0.62f, box);
  p.Rect(0.08f, 0.58f, 0.92f, 0.74f, vec4(0.95f, 0.2f, 0.3f, 1));
  // The ribbons come after box and lid so that they cross both; the bow and its knot come last.
  p.Rect(0.44f, 0.08f, 0.56f, 0.74f, ribbon);
  p.Rect(0.08f, 0.36f, 0.92f, 0.44f, ribbon);
  p.Disc(0.36f, 0.84f, 0.11f, ribbon);
  p.Disc(0.64f, 0.84f, 0.11f, ribbon);
  p.Disc(0.5f, 0.78f, 0.06f, vec4(0.85f, 0.6f, 0.1f, 1));
  return p;
}
// The tier matters to the coin icon only. Any look without a case, 5 as well as 0, gives the
// "nothing" picture, so records with look 0 have to be skipped by the caller.
Pic PrizeLook(int look, int tier) {
  switch (look) {
    case 1: return CoinsIcon(tier);
    case 2: return FuelIcon();
    case 4: return SpinIcon();
    default: return NothingIcon();
  }
}
// In the same order as the sprites array in DrawLottery, which pairs them by index; both must keep
// four entries.
const char* kLotterySprites[] = {"sprites/UI/LotteryDisc.png", "sprites/UI/LotteryLamp.png", "sprites/UI/LotteryPointer.png",
                                 "sprites/UI/Gift.png"};

bool WriteLottery(std::vector<std::string>& lines, std::string& error) {
  std::vector<std::string> records;
  for (const auto& p : kPrizes) records.push_back(LotteryLine(p));
  // Replaces the whole wheel, so Lottery records that are not in kPrizes disappear from the data.
  if (!ReplaceSchema(lines, "Lottery", records, error)) return false;
  // The fuel prize has the itemType "Fuel", which is the key of this record.
  if (!UpsertRecord(lines, "Fuel", "      {\"_key\": \"Fuel\", \"TypeName\": \"Fuel\"}", "CashPack", error)) return false;
  // LotteryReward13 must already be in the data, as missing prizes are added behind it. Its own
  // turn in this loop replaces it in place, so it stays available as the anchor.
  for (const auto& r : PrizeRecords())
    if (!UpsertRecord(lines, r.key, PrizeLine(r), "LotteryReward13", error)) return false;
  return true;
}

bool DrawLottery(const fs::path& outRoot, std::string& error) {
  int tier = 0;
  for (const auto& r : PrizeRecords()) {
    // Counts the coin records as they pass, so the tier equals the pack's number as long as
    // PrizeRecords lists the packs in ascending order.
    if (r.look == 1) ++tier;
    if (r.look == 0) continue;
    if (!PrizeLook(r.look, tier).Save(outRoot / ("sprites/" + r.icon + ".png"), error)) return false;
  }
  const Pic sprites[] = {DiscSprite(), LampSprite(), PointerSprite(), GiftSprite()};
  for (std::size_t i = 0; i < 4; ++i)
    if (!sprites[i].Save(outRoot / kLotterySprites[i], error)) return false;
  return true;
}
}  // namespace

const std::vector<Machine>& Machines() { return kMachines; }

std::vector<std::string> Outputs() {
  // Repeats the paths and loop counts of Generate and DrawLottery by hand; a file added there has
  // to be added here too.
  std::vector<std::string> out = {"data/gde_data.json", "sprites/UI/StarLight.png", "sprites/UI/StarDark.png",
                                  "sprites/UI/Lock.png", "sprites/UI/Coin.png", "sprites/Icon/RemoveAds.png"};
  for (const auto& r : PrizeRecords())
    if (r.look != 0) out.push_back("sprites/" + r.icon + ".png");
  for (const char* s : kLotterySprites) out.push_back(s);
  for (const auto& m : kMachines) {
    out.push_back("resources/ShowBus/" + m.key + ".json");
    // The base machines' templates are inputs, so they are not listed.
    if (!First(m.key)) out.push_back("resources/Bus/" + m.key + ".json");
    out.push_back("sprites/Icon/CarIcons/" + m.key + ".png");
    for (int i = 1; i <= 5; ++i) {
      out.push_back("textures/CarTex/" + m.key + "_Paint" + std::to_string(i) + ".png");
      out.push_back("textures/CarTex/" + m.key + "_Wheel" + std::to_string(i) + ".png");
      out.push_back("sprites/Icon/" + m.key + "_Paint" + std::to_string(i) + ".png");
      out.push_back("sprites/Icon/" + m.key + "_Wheel" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 10; ++i) {
      out.push_back("textures/CarTex/" + m.key + "_Image" + std::to_string(i) + ".png");
      out.push_back("sprites/Icon/" + m.key + "_Image" + std::to_string(i) + ".png");
    }
  }
  return out;
}

bool Generate(const fs::path& assetRoot, const fs::path& outRoot, std::string& error) {
  // ---- the records
  std::string data;
  // The data is read completely before anything is written, so both roots may be the same
  // directory.
  if (!ReadText(assetRoot / "data/gde_data.json", data, error)) return false;
  std::vector<std::string> lines = Lines(data);
  std::vector<std::string> cars, items;
  for (const auto& m : kMachines) {
    cars.push_back(CarLine(m));
    const auto paints = PaintsOf(m.key);
    for (int i = 1; i <= 5; ++i)
      items.push_back(ItemLine(m.key + "_Paint" + std::to_string(i), i == 1, m.key + "_Paint" + std::to_string(i),
                               paints[static_cast<std::size_t>(i - 1)].color, UnlockOf(m.key, 'P', i)));
    for (int i = 1; i <= 5; ++i)
      items.push_back(ItemLine(m.key + "_Wheel" + std::to_string(i), i == 1, m.key + "_Wheel" + std::to_string(i),
                               vec4(1), UnlockOf(m.key, 'W', i)));
    for (int i = 1; i <= 10; ++i)
      items.push_back(ItemLine(m.key + "_Image" + std::to_string(i), i == 1, m.key + "_Image" + std::to_string(i),
                               vec4(1), UnlockOf(m.key, 'I', i)));
  }
  // Both schemas are rebuilt from the tables, so edits made by hand to Car or Item records in the
  // data do not survive a run.
  if (!ReplaceSchema(lines, "Car", cars, error) || !ReplaceSchema(lines, "Item", items, error)) return false;
  // Purchase records the data does not hold yet follow the first machine's.
  for (const auto& m : kMachines) {
    const std::string probe = "{\"_key\": " + Q(m.unlock) + ",";
    bool have = false;
    for (auto& l : lines) have = have || l.find(probe) != std::string::npos;
    // An existing purchase record is left as it is, so a new price in kMachines does not reach it
    // through this loop.
    if (have) continue;
    // The anchor must not be the last record of its schema, since the inserted line ends with a
    // comma. With both records missing, car3Unlock ends up before car2Unlock, as each goes
    // directly behind car1Unlock.
    const std::string after = IsLoader(m.key) ? "{\"_key\": \"loader1Unlock\"," : "{\"_key\": \"car1Unlock\",";
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(after) != std::string::npos) {
        lines.insert(lines.begin() + static_cast<long>(i) + 1,
                     "      {\"_key\": " + Q(m.unlock) + ", \"goodcount\": -1, \"coin\": " + std::to_string(m.price) +
                         ", \"firstPurchaseUnlock\": \"\", \"icon\": " + Q("Icons/" + m.unlock) + ", \"info\": " +
                         Q(m.name) + ", \"unlockType\": \"Coin\", \"itemType\": \"Vehicle\"},");
        break;
      }
  }
  // Has to follow the loop above: that loop may add loader2Unlock as an ordinary purchase, and
  // this call replaces it with the prize version, whose goodcount is 1. It also comes before the
  // join, so a failure here leaves the data file unwritten.
  if (!WriteLottery(lines, error)) return false;
  std::string joined;
  for (auto& l : lines) joined += l + "\n";
  if (!WriteText(outRoot / "data/gde_data.json", joined, error)) return false;

  // ---- templates
  std::string truck, loader;
  // Both base templates are loaded up front, since the derived machines start from a copy of one
  // of them.
  if (!ReadText(assetRoot / "resources/Bus/car1.json", truck, error) ||
      !ReadText(assetRoot / "resources/Bus/loader1.json", loader, error))
    return false;
  for (const auto& m : kMachines) {
    const std::string show =
        "// The garage's display model of the machine \"" + m.key + "\" (" + m.name +
        "): its model and its look.\n// Written by tools/garagegen.\n{\n  \"objects\": [\n    {\"id\": \"root\", \"name\": " +
        Q(m.key + "Show") + ", \"components\": [\n      {\"type\": \"ModelInstance\", \"fields\": {\"model\": " +
        Q(m.model) + "}},\n      {\"type\": \"Rovelk\", \"fields\": {\"CarName\": " + Q(m.key) +
        ", \"wheelMeshes\": " + WheelMeshes(m) + "}}\n    ]}\n  ]\n}\n";
    if (!WriteText(outRoot / ("resources/ShowBus/" + m.key + ".json"), show, error)) return false;
    // The display model is written for every machine, but the driving template of a base machine
    // must stay untouched: it is the source for the others.
    if (First(m.key)) continue;
    const bool l = IsLoader(m.key);
    std::string t = l ? loader : truck;
    const std::string from = l ? "loader1" : "car1";
    const std::string model = l ? "Loader" : "Truck";
    // Searches include the field name and the quotes, so only whole values change. The base
    // templates must keep exactly this spacing; text that does not match is passed through
    // unchanged and raises no error.
    t = Replace(t, "\"name\": \"" + from + "\"", "\"name\": \"" + m.key + "\"");
    t = Replace(t, "\"CarName\": \"" + from + "\"", "\"CarName\": \"" + m.key + "\"");
    t = Replace(t, "{\"model\": \"" + model + "\"}", "{\"model\": \"" + m.model + "\"}");
    // The opening quote and the # limit this to the model part: "Truck#TruckWheel2" becomes
    // "Truck2#TruckWheel2", with the wheel's own name kept.
    t = Replace(t, "\"" + model + "#", "\"" + m.model + "#");  // the wheel models
    t = "// Written by tools/garagegen from Bus/" + from + ".json: the machine \"" + m.key + "\" (" + m.name +
        ") drives as \"" + from + "\" does and shows models/" + m.model + ".glb.\n" + t;
    if (!WriteText(outRoot / ("resources/Bus/" + m.key + ".json"), t, error)) return false;
  }

  // ---- pictures
  auto save = [&](const Pic& p, const std::string& rel) { return p.Save(outRoot / rel, error); };
  // The chain stops at the first save that fails, and error then holds that file's name.
  if (!save(Star(true), "sprites/UI/StarLight.png") || !save(Star(false), "sprites/UI/StarDark.png") ||
      !save(Lock(), "sprites/UI/Lock.png") || !save(Coin(), "sprites/UI/Coin.png") ||
      !save(RemoveAds(), "sprites/Icon/RemoveAds.png") ||
      !DrawLottery(outRoot, error))
    return false;
  for (const auto& m : kMachines) {
    const auto paints = PaintsOf(m.key);
    // The colours for the vinyls. Both loaders, and any new key, fall through to the dark accent.
    const vec4 accent = m.key == "car1" ? vec4(0.1f, 0.45f, 0.2f, 1) : m.key == "car2" ? vec4(0.85f, 0.2f, 0.1f, 1)
                        : m.key == "car3" ? vec4(0.95f, 0.8f, 0.1f, 1) : vec4(0.15f, 0.15f, 0.17f, 1);
    const vec4 second = m.key == "car3" ? vec4(1, 1, 1, 1) : vec4(0.95f, 0.6f, 0.05f, 1);
    if (!save(MachineIcon(m, paints[0].color), "sprites/Icon/CarIcons/" + m.key + ".png"))
      return false;
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      if (!save(PaintTexture(paints[static_cast<std::size_t>(i - 1)].color), "textures/CarTex/" + m.key + "_Paint" + n + ".png") ||
          !save(PaintIcon(paints[static_cast<std::size_t>(i - 1)].color), "sprites/Icon/" + m.key + "_Paint" + n + ".png") ||
          !save(WheelTexture(kRims[i - 1]), "textures/CarTex/" + m.key + "_Wheel" + n + ".png") ||
          !save(WheelIcon(i, kRims[i - 1]), "sprites/Icon/" + m.key + "_Wheel" + n + ".png"))
        return false;
    }
    for (int i = 1; i <= 10; ++i) {
      const std::string n = std::to_string(i);
      // Kept in a variable because it is used twice: saved as the texture and sampled for the
      // icon.
      Pic vinyl = VinylTexture(i, accent, second);
      // The icon: the vinyl over the first paint in a dark frame.
      Pic icon(kIcon, kIcon);
      // Paints every pixel opaque, so this picture needs no Fill beforehand.
      icon.Each([&](float u, float v, vec4& o) {
        const bool frame = u < 0.05f || u > 0.95f || v < 0.05f || v > 0.95f;
        o = frame ? vec4(0.1f, 0.1f, 0.12f, 1) : vec4(vec3(paints[0].color) * 0.95f, 1);
        return true;
      });
      Pic framed = icon;
      framed.Each([&](float u, float v, vec4& o) {
        if (u < 0.05f || u > 0.95f || v < 0.05f || v > 0.95f) return false;
        // Maps the area inside the frame to the whole vinyl: 0.05 becomes 0, 0.5 stays 0.5 and
        // 0.95 becomes 1. The frame was skipped just above, so the vinyl cannot cover it.
        const float su = (u - 0.05f) / 0.9f, sv = (v - 0.05f) / 0.9f;
        o = vinyl.Sample(su, sv);
        return o.a > 0.0f;
      });
      if (!save(vinyl, "textures/CarTex/" + m.key + "_Image" + n + ".png") ||
          !save(framed, "sprites/Icon/" + m.key + "_Image" + n + ".png"))
        return false;
    }
  }
  return true;
}

}  // namespace garagegen

// The perfect-hash arithmetic of the embedded asset table ("hash and displace").
//
// Shared by the build-time generator and the run-time lookup, so both compute the same
// index for a path. A path's UTF-8 bytes are hashed with a seeded 64-bit hash whose two halves
// and a remix give three 32-bit parts: `g` picks the bucket, and the bucket's displacement
// pair (d1, d2) turns `f1` and `f2` into a 32-bit word
//     x = f1 + d1 * f2 + d2 * kDisplacementStep   (mod 2^32)
// that is scaled to the entry index as floor(x * n / 2^32). The generator searches, per bucket,
// a pair that puts every path of the bucket on a free index; the lookup then costs one hash,
// two multiplications in place of divisions, and one comparison.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace balcora::assets {

struct Displacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

namespace hashing {

// About five paths per bucket keeps the displacement search short and the table small.
inline constexpr std::size_t kEntriesPerBucket = 5;

constexpr std::size_t bucket_count_for(std::size_t entry_count) {
  const std::size_t buckets = (entry_count + kEntriesPerBucket - 1) / kEntriesPerBucket;
  return buckets == 0 ? 1 : buckets;
}

namespace detail {

// Little-endian load of up to eight bytes, independent of the host's byte order. At run time
// a whole word is one memcpy (a single load on common hosts).
constexpr std::uint64_t load_le(std::string_view bytes, std::size_t at, std::size_t count) {
  if (!std::is_constant_evaluated() && count == 8 && std::endian::native == std::endian::little) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    return word;
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) {
    word |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return word;
}

constexpr std::uint64_t shift_mix(std::uint64_t v) { return v ^ (v >> 47); }

}  // namespace detail

// MurmurHash64A with a 64-bit seed: one multiply chain per eight bytes, so a typical path of
// 40 to 60 bytes hashes in a few nanoseconds. The table is constant and every path costs
// the same hash and one comparison, so there is nothing for a hostile request to exploit;
// what the table needs is a good spread, which the generator checks when it places the paths.
constexpr std::uint64_t murmur64a(std::uint64_t seed, std::string_view bytes) {
  constexpr std::uint64_t kMul = 0xc6a4a7935bd1e995ULL;
  std::uint64_t hash = seed ^ (bytes.size() * kMul);
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t at = 0; at < whole; at += 8) {
    hash ^= detail::shift_mix(detail::load_le(bytes, at, 8) * kMul) * kMul;
    hash *= kMul;
  }
  if (whole != bytes.size()) {
    hash ^= detail::load_le(bytes, whole, bytes.size() - whole);
    hash *= kMul;
  }
  return detail::shift_mix(detail::shift_mix(hash) * kMul);
}

// The finaliser of SplitMix64: a bijection with full avalanche, used to draw a second,
// differently mixed word from the first.
constexpr std::uint64_t splitmix64_mix(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The three parts of a path's hash that the table uses.
struct PathHash {
  std::uint32_t g;   // selects the bucket
  std::uint32_t f1;  // index base
  std::uint32_t f2;  // index step, scaled by the bucket's d1
};

constexpr PathHash hash_path(std::uint64_t key, std::string_view path) {
  const std::uint64_t h = murmur64a(key, path);
  return PathHash{static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(h),
                  static_cast<std::uint32_t>(splitmix64_mix(h ^ key))};
}

// Maps a 32-bit word onto [0, count) by one multiplication and a shift, in place of a
// division: the word's high bits choose, so every bit of the hash counts.
constexpr std::size_t scale_to(std::uint32_t word, std::size_t count) {
  return static_cast<std::size_t>((std::uint64_t{word} * static_cast<std::uint64_t>(count)) >> 32);
}

constexpr std::size_t bucket_of(const PathHash& hash, std::size_t bucket_count) {
  return scale_to(hash.g, bucket_count);
}

// d2 moves a bucket's paths together; scaled by the golden ratio's 32-bit fraction, each step of
// d2 moves them by about 0.618 of the table, so successive steps land far apart and spread
// evenly (a step of one would move the scaled index by nothing at all).
inline constexpr std::uint32_t kDisplacementStep = 0x9e3779b9u;

// 32-bit arithmetic wraps the same way on every host, so the generator and the lookup of the
// Linux and Windows builds agree on every index.
constexpr std::size_t index_of(const PathHash& hash, Displacement d, std::size_t entry_count) {
  const std::uint32_t word = hash.f1 + d.d1 * hash.f2 + d.d2 * kDisplacementStep;
  return scale_to(word, entry_count);
}

}  // namespace hashing
}  // namespace balcora::assets

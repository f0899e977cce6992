#pragma once
// Reads one tile at a time from the binned shoreline, river and border files
// (GSHHG, netCDF): the bin tables are read once at open, a tile's pieces on
// request. The netCDF library is not thread-safe, so every call into it holds
// one process-wide lock.
#include <memory>
#include <optional>
#include <string>

#include "app/services/geography/geography_tile.hpp"

namespace tilora::app {

// Where the data files lie; an empty path leaves that layer out.
struct GeographyDataFiles {
  std::string shores;
  std::string rivers;
  std::string borders;

  // Debian's full-resolution files (package gmt-gshhg-full).
  static GeographyDataFiles installed();
};

class ShoreDataReader {
 public:
  // Opens the files; a missing or unreadable shore file leaves the reader
  // unavailable (rivers and borders are optional).
  explicit ShoreDataReader(const GeographyDataFiles& files);
  ~ShoreDataReader();
  ShoreDataReader(const ShoreDataReader&) = delete;
  ShoreDataReader& operator=(const ShoreDataReader&) = delete;

  bool isAvailable() const;
  // The tile's geography; none when the reader is unavailable or the read
  // failed.
  std::shared_ptr<const GeoTile> readTile(GeoTileKey key) const;

 private:
  struct Files;
  std::unique_ptr<Files> files_;
};

}  // namespace tilora::app

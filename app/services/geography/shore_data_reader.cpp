// The binned files index the globe by 1-degree bins numbered row by row
// from the north-west (row 0 is 90 N to 89 N, column 0 starts at 0 E). Each
// bin lists its pieces (first piece and count); each piece its points, as
// offsets from the bin's south-west corner in 1/65535 degree. Shore pieces
// pack their point count and level into one word; their bins carry the
// levels of the four corners, three bits each. Antarctica comes twice: as
// its ice front (the default pieces) and its grounding line (level 6 pieces),
// of which only the ice front is read, so ice shelves count as land.
#include "app/services/geography/shore_data_reader.hpp"

#include <hdf5.h>
#include <netcdf.h>

#include <mutex>
#include <vector>

namespace tilora::app {
namespace {

std::mutex& netcdfLock() {
  static std::mutex lock;
  return lock;
}

// netCDF is not thread-safe, so every call holds the one lock. HDF5 below it
// keeps its error reporting per thread, and netCDF turns off the printing of
// the errors it expects (probes for optional attributes) only on the thread
// that first opened a file; any other thread would print them.
class NetcdfCall {
 public:
  NetcdfCall() : lock_(netcdfLock()) {
    thread_local bool quiet = false;
    if (!quiet) {
      H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
      quiet = true;
    }
  }

 private:
  std::lock_guard<std::mutex> lock_;
};

constexpr int kBins = GeoTileKey::columns * GeoTileKey::rows;
constexpr int kGroundingLineLevel = 6;

int dataBinOf(GeoTileKey key) {
  const int dataColumn = (key.column + 180) % GeoTileKey::columns;
  const int dataRow = GeoTileKey::rows - 1 - key.row;
  return dataRow * GeoTileKey::columns + dataColumn;
}

template <class T>
bool readRange(int file, int variable, std::size_t start, std::size_t count, std::vector<T>& out);

template <>
bool readRange<int>(int file, int variable, std::size_t start, std::size_t count, std::vector<int>& out) {
  out.resize(count);
  return count == 0 || nc_get_vara_int(file, variable, &start, &count, out.data()) == NC_NOERR;
}
template <>
bool readRange<short>(int file, int variable, std::size_t start, std::size_t count, std::vector<short>& out) {
  out.resize(count);
  return count == 0 || nc_get_vara_short(file, variable, &start, &count, out.data()) == NC_NOERR;
}
template <>
bool readRange<signed char>(int file, int variable, std::size_t start, std::size_t count,
                            std::vector<signed char>& out) {
  out.resize(count);
  return count == 0 || nc_get_vara_schar(file, variable, &start, &count, out.data()) == NC_NOERR;
}

int variableId(int file, const char* name) {
  int id = -1;
  return nc_inq_varid(file, name, &id) == NC_NOERR ? id : -1;
}

}  // namespace

// Named rather than anonymous: ShoreDataReader::Files, a class of the
// library, holds it as a member.
namespace shore_netcdf {

// One opened file with its bin tables.
struct BinnedFile {
  int handle = -1;
  std::vector<int> firstPiece;
  std::vector<short> pieceCount;
  int firstPoint = -1, lon = -1, lat = -1;

  bool open(const std::string& path) {
    if (path.empty() || nc_open(path.c_str(), NC_NOWRITE, &handle) != NC_NOERR) {
      handle = -1;
      return false;
    }
    firstPoint = variableId(handle, "Id_of_first_point_in_a_segment");
    lon = variableId(handle, "Relative_longitude_from_SW_corner_of_bin");
    lat = variableId(handle, "Relative_latitude_from_SW_corner_of_bin");
    const int first = variableId(handle, "Id_of_first_segment_in_a_bin");
    const int count = variableId(handle, "N_segments_in_a_bin");
    if (firstPoint < 0 || lon < 0 || lat < 0 || first < 0 || count < 0 ||
        !readRange(handle, first, 0, kBins, firstPiece) || !readRange(handle, count, 0, kBins, pieceCount)) {
      close();
      return false;
    }
    return true;
  }
  void close() {
    if (handle >= 0) nc_close(handle);
    handle = -1;
  }
  bool isOpen() const { return handle >= 0; }

  bool readPoints(std::size_t first, std::size_t count, std::vector<std::uint16_t>& x,
                  std::vector<std::uint16_t>& y) const {
    std::vector<short> rawX, rawY;
    if (!readRange(handle, lon, first, count, rawX) || !readRange(handle, lat, first, count, rawY)) return false;
    x.resize(count);
    y.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      x[i] = static_cast<std::uint16_t>(rawX[i]);
      y[i] = static_cast<std::uint16_t>(rawY[i]);
    }
    return true;
  }

  // Lines of a river or border bin, in degrees.
  bool readLines(int bin, GeoTileKey key, std::vector<GeoLine>& out) const {
    if (!isOpen() || pieceCount[bin] <= 0) return true;
    const std::size_t first = static_cast<std::size_t>(firstPiece[bin]);
    const std::size_t count = static_cast<std::size_t>(pieceCount[bin]);
    std::vector<short> points, levels;
    std::vector<int> starts;
    if (!readRange(handle, variableId(handle, "N_points_for_a_segment"), first, count, points) ||
        !readRange(handle, variableId(handle, "Hierarchial_level_of_a_segment"), first, count, levels) ||
        !readRange(handle, firstPoint, first, count, starts)) {
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<std::uint16_t> x, y;
      const auto n = static_cast<std::uint16_t>(points[i]);
      if (n < 2 || !readPoints(static_cast<std::size_t>(starts[i]), n, x, y)) continue;
      GeoLine line{levels[i], {}};
      line.points.reserve(n);
      for (std::size_t p = 0; p < n; ++p) {
        line.points.push_back({key.south() + y[p] / double(GeoTile::unitsPerDegree),
                               key.west() + x[p] / double(GeoTile::unitsPerDegree)});
      }
      out.push_back(std::move(line));
    }
    return true;
  }
};

}  // namespace shore_netcdf

using shore_netcdf::BinnedFile;

GeographyDataFiles GeographyDataFiles::installed() {
  const std::string dir = "/usr/share/gmt-gshhg/";
  return {dir + "binned_GSHHS_f.nc", dir + "binned_river_f.nc", dir + "binned_border_f.nc"};
}

struct ShoreDataReader::Files {
  BinnedFile shores, rivers, borders;
  std::vector<short> cornerLevels;
  int pieceInfo = -1, antarcticFlag = -1;
};

ShoreDataReader::ShoreDataReader(GeographyDataFiles files)
    : paths_(std::move(files)), files_(std::make_unique<Files>()) {}

const ShoreDataReader::Files& ShoreDataReader::opened() const {
  std::call_once(opened_, [this] {
    const NetcdfCall call;
    Files& f = *files_;
    if (!f.shores.open(paths_.shores)) return;
    f.pieceInfo = variableId(f.shores.handle, "Embedded_npts_levels_exit_entry_for_a_segment");
    f.antarcticFlag = variableId(f.shores.handle, "Embedded_ANT_flag");
    const int corners = variableId(f.shores.handle, "Embedded_node_levels_in_a_bin");
    if (f.pieceInfo < 0 || corners < 0 || !readRange(f.shores.handle, corners, 0, kBins, f.cornerLevels)) {
      f.shores.close();
      return;
    }
    f.rivers.open(paths_.rivers);
    f.borders.open(paths_.borders);
  });
  return *files_;
}

ShoreDataReader::~ShoreDataReader() {
  const NetcdfCall call;
  files_->shores.close();
  files_->rivers.close();
  files_->borders.close();
}

bool ShoreDataReader::isAvailable() const { return opened().shores.isOpen(); }

std::shared_ptr<const GeoTile> ShoreDataReader::readTile(GeoTileKey key) const {
  if (!isAvailable() || key.column < 0 || key.column >= GeoTileKey::columns || key.row < 0 ||
      key.row >= GeoTileKey::rows) {
    return nullptr;
  }
  const Files& f = opened();
  const int bin = dataBinOf(key);
  std::vector<GeoTile::ShorePiece> pieces;
  std::vector<GeoLine> rivers, borders;
  GeoTile::CornerLevels corners{};
  {
    const NetcdfCall call;
    const auto packed = static_cast<unsigned>(static_cast<std::uint16_t>(f.cornerLevels[bin]));
    for (int k = 0; k < 4; ++k) corners[k] = static_cast<int>((packed >> (9 - 3 * k)) & 7u);

    const std::size_t first = static_cast<std::size_t>(f.shores.firstPiece[bin]);
    const std::size_t count = static_cast<std::size_t>(std::max<short>(f.shores.pieceCount[bin], 0));
    std::vector<int> info, starts;
    std::vector<signed char> antarctic;
    if (!readRange(f.shores.handle, f.pieceInfo, first, count, info) ||
        !readRange(f.shores.handle, f.shores.firstPoint, first, count, starts)) {
      return nullptr;
    }
    if (f.antarcticFlag >= 0) readRange(f.shores.handle, f.antarcticFlag, first, count, antarctic);
    pieces.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const auto word = static_cast<unsigned>(info[i]);
      const int level = static_cast<int>((word >> 6) & 7u);
      if (level == kGroundingLineLevel) continue;
      GeoTile::ShorePiece piece;
      piece.level = level;
      piece.closed = (word & 7u) == 4u;
      const std::size_t n = word >> 9;
      if (n < 2 || !f.shores.readPoints(static_cast<std::size_t>(starts[i]), n, piece.x, piece.y)) continue;
      pieces.push_back(std::move(piece));
    }
    f.rivers.readLines(bin, key, rivers);
    f.borders.readLines(bin, key, borders);
  }
  return std::make_shared<const GeoTile>(key, corners, std::move(pieces), std::move(rivers), std::move(borders));
}

}  // namespace tilora::app

#pragma once
// A throw-away Postgres 15 cluster for tests that need replies from a real
// database: initdb into a fresh directory, a server that listens only on a
// unix socket in that directory (no TCP, no fsync, tiny buffers), queries
// through psql, and a stop that leaves no server process behind, also when
// the test process dies (the server gets SIGKILL with it).
//
// Postgres refuses to run as root: under uid 0 the cluster and its server
// belong to the unprivileged "postgres" user of the Debian package.
#include <exception>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>

namespace tilora::testing {

// The cluster could not be made or a query failed; the text says why.
class PostgresClusterError : public std::exception {
 public:
  explicit PostgresClusterError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class PostgresCluster {
 public:
  // The directory of Debian's postgresql-15 programs.
  static constexpr std::string_view binDirectory = "/usr/lib/postgresql/15/bin";

  // Creates and starts the cluster; throws PostgresClusterError (naming the
  // package to install when Postgres is missing).
  PostgresCluster();
  // Stops the server and removes the directory.
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // Runs `sql` in one psql session (stopping at the first error) and gives
  // what it prints: unaligned, tuples only, so one value per line.
  std::string query(std::string_view sql) const;

  pid_t serverPid() const { return server_; }
  const std::string& directory() const { return directory_; }

 private:
  void stop();

  std::string directory_;
  std::string socketDirectory_;
  pid_t server_ = -1;
};

}  // namespace tilora::testing

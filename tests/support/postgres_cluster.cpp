// The throw-away Postgres cluster of the database-backed tests.
#include "tests/support/postgres_cluster.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

// Starts a private Postgres server for tests, runs SQL on it through psql, and removes it with all
// its files. Every external program goes through spawn, with its output sent to a file in the
// cluster's directory; run adds a time limit and reads that file back. The constructor makes the
// directory, runs initdb, starts the server and polls it until a query succeeds, so query needs no
// waiting of its own. stop undoes this for both the destructor and a constructor that fails
// halfway.
extern char** environ;

namespace tilora::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* setprivPath = "/usr/bin/setpriv";
// With TCP switched off, the port only names the socket file inside the cluster's own directory,
// so clusters running side by side can share the number.
constexpr const char* serverPort = "5432";

// Appended in place: GCC 12 misreads `std::string&& + const char*` at -O2 as
// writing past the string (-Warray-bounds) once the headers come precompiled.
std::string program(std::string_view name) {
  std::string path(PostgresCluster::binDirectory);
  path += '/';
  path += name;
  return path;
}

// A file that cannot be opened reads as empty text, so a missing log shortens an error message
// instead of raising another error.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The Debian package's unprivileged user, when we are root.
struct ServerUser {
  uid_t uid;
  gid_t gid;
};

std::optional<ServerUser> serverUser() {
  // Nothing here means "run as the current user"; asServerUser then adds no user change.
  if (geteuid() != 0) return std::nullopt;
  const passwd* entry = getpwnam("postgres");
  if (!entry) {
    throw PostgresClusterError(
        "running as root, and Postgres refuses to run as root, but there is no \"postgres\" user to run it as: "
        "install Debian's postgresql-15 (scripts/install-deps.sh does)");
  }
  return ServerUser{entry->pw_uid, entry->pw_gid};
}

// argv for running `argv` as the server's user (and, for the server, to be
// killed when this process dies). setpriv changes the user before exec, so
// no fork of this possibly threaded process runs our code.
std::vector<std::string> asServerUser(const std::optional<ServerUser>& user, std::vector<std::string> argv,
                                      bool killWithUs) {
  // For uid 101 and gid 104 with killWithUs, {"postgres", "-D", "x"} becomes {setprivPath,
  // "--reuid=101", "--regid=104", "--init-groups", "--pdeathsig=KILL", "--", "postgres", "-D",
  // "x"}. The "--" keeps setpriv from taking the program's options as its own.
  if (!user && !killWithUs) return argv;
  std::vector<std::string> out = {setprivPath};
  if (user) {
    out.insert(out.end(), {"--reuid=" + std::to_string(user->uid), "--regid=" + std::to_string(user->gid),
                           "--init-groups"});
  }
  if (killWithUs) out.emplace_back("--pdeathsig=KILL");
  out.emplace_back("--");
  out.insert(out.end(), argv.begin(), argv.end());
  return out;
}

// Starts `argv` with its output (and its errors too, unless `errors` names a
// file of their own) written to `output`.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& output, const fs::path& errors = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (errors.empty()) {
    // File actions run in the order they were added, so stdout already points at the output file
    // when stderr is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  std::vector<char*> args;
  // These pointers borrow from argv's strings, which must stay unchanged until posix_spawn
  // returns.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so argv[0] has to be a path. It returns the error number
  // itself rather than setting errno.
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw PostgresClusterError("cannot start " + argv[0] + ": " + std::strerror(rc));
  return pid;
}

// Waits for `pid` until `deadline`; its exit status, or nothing at the deadline.
std::optional<int> waitUntil(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // Death by a signal is reported the shell's way: SIGKILL (9) gives 137, so it cannot pass for
    // success.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // When there is no such child to wait for, the answer is -1, which callers see as ended and
    // failed. An interrupted call goes round again.
    if (done < 0 && errno != EINTR) return -1;
    // Checked after waitpid, so a deadline of "now" still polls once without sleeping; the
    // constructor's start loop relies on this.
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs a program to its end; its exit status and what it printed.
std::pair<int, std::string> run(const std::vector<std::string>& argv, const fs::path& output,
                                const fs::path& errors = {}, std::chrono::seconds limit = std::chrono::seconds(120)) {
  const pid_t pid = spawn(argv, output, errors);
  const auto status = waitUntil(pid, Clock::now() + limit);
  if (!status) {
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie for the life of the test
    // process.
    waitpid(pid, nullptr, 0);
    throw PostgresClusterError(argv[0] + " did not finish within " + std::to_string(limit.count()) + " s");
  }
  return {*status, readFile(output)};
}

}  // namespace

PostgresCluster::PostgresCluster() {
  for (const char* name : {"initdb", "postgres", "psql"}) {
    if (access(program(name).c_str(), X_OK) != 0) {
      throw PostgresClusterError("Postgres 15 is not installed (" + program(name) +
                                 " is missing): install Debian's postgresql-15 and postgresql-client-15, as "
                                 "scripts/install-deps.sh does");
    }
  }
  const std::optional<ServerUser> user = serverUser();
  if (access(setprivPath, X_OK) != 0) throw PostgresClusterError("setpriv (util-linux) is missing");

  std::string pattern = (fs::temp_directory_path() / "tilora-pg-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, and creates the directory open to its owner
  // only, which is why a server under another user needs the chown below.
  if (!mkdtemp(pattern.data())) throw PostgresClusterError(std::string("cannot make a directory: ") + std::strerror(errno));
  directory_ = pattern;
  socketDirectory_ = directory_;
  if (user && chown(directory_.c_str(), user->uid, user->gid) != 0) {
    const std::string reason = std::strerror(errno);
    // Still outside the try block, and a constructor that throws gets no destructor call, so the
    // directory is removed here.
    fs::remove_all(directory_);
    throw PostgresClusterError("cannot give " + directory_ + " to the postgres user: " + reason);
  }
  try {
    const fs::path data = fs::path(directory_) / "data";
    const auto [initStatus, initLog] =
        run(asServerUser(user, {program("initdb"), "-D", data.string(), "-A", "trust", "-U", "postgres", "-E", "UTF8",
                                "--locale=C", "--no-sync", "--no-instructions"},
                         false),
            fs::path(directory_) / "initdb.log");
    if (initStatus != 0) throw PostgresClusterError("initdb failed:\n" + initLog);

    // Only the socket in our own directory; nothing written to disk twice.
    server_ = spawn(asServerUser(user,
                                 {program("postgres"), "-D", data.string(), "-k", socketDirectory_, "-p", serverPort,
                                  "-c", "listen_addresses=", "-c", "fsync=off", "-c", "synchronous_commit=off", "-c",
                                  "full_page_writes=off", "-c", "shared_buffers=2MB", "-c", "max_connections=8", "-c",
                                  "autovacuum=off", "-c", "wal_level=minimal", "-c", "max_wal_senders=0"},
                                 true),
                    fs::path(directory_) / "server.log");
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (;;) {
      if (waitUntil(server_, Clock::now())) {
        // waitUntil has already reaped the process; clearing the pid keeps stop from signalling a
        // number the system may have reused.
        server_ = -1;
        throw PostgresClusterError("the server stopped at start:\n" + readFile(fs::path(directory_) / "server.log"));
      }
      // A successful query is the test of readiness, since a running process may not accept
      // connections yet. Each attempt overwrites ready.log.
      const auto [status, output] = run({program("psql"), "-X", "-q", "-A", "-t", "-h", socketDirectory_, "-p",
                                         serverPort, "-U", "postgres", "-d", "postgres", "-c", "select 1"},
                                        fs::path(directory_) / "ready.log");
      if (status == 0) break;
      if (Clock::now() >= deadline) {
        throw PostgresClusterError("the server did not accept connections within 60 s:\n" +
                                   readFile(fs::path(directory_) / "server.log"));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  } catch (...) {
    stop();
    throw;
  }
}

PostgresCluster::~PostgresCluster() { stop(); }

// May be called repeatedly: both members are reset once dealt with. The server has to be gone
// before its directory is deleted, or it could still be writing there.
void PostgresCluster::stop() {
  if (server_ > 0) {
    // Fast shutdown; a server that does not go within the deadline is killed.
    kill(server_, SIGINT);
    if (!waitUntil(server_, Clock::now() + std::chrono::seconds(30))) {
      kill(server_, SIGKILL);
      waitpid(server_, nullptr, 0);
    }
    server_ = -1;
  }
  if (!directory_.empty()) {
    // The error_code overload reports a failed removal without throwing, which matters because the
    // destructor calls this.
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
    directory_.clear();
  }
}

// Returns psql's bare output, without headers or alignment: "select 1, 2" gives "1|2" and a
// newline.
std::string PostgresCluster::query(std::string_view sql) const {
  // Shared by all clusters in the process, so each call gets its own file names.
  static int counter = 0;
  const fs::path script = fs::path(directory_) / ("query-" + std::to_string(++counter) + ".sql");
  {
    // The inner scope closes the stream, flushing the script to disk before psql opens it.
    std::ofstream out(script, std::ios::binary);
    out << sql;
  }
  const fs::path output = fs::path(directory_) / ("query-" + std::to_string(counter) + ".out");
  const fs::path errors = fs::path(directory_) / ("query-" + std::to_string(counter) + ".err");
  const auto [status, printed] =
      run({program("psql"), "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", socketDirectory_, "-p", serverPort,
           "-U", "postgres", "-d", "postgres", "-f", script.string()},
          output, errors);
  // Kept apart from the result, so notices never mix with the rows; the text is used only when
  // psql fails. It must be read before the files are removed.
  const std::string problems = readFile(errors);
  std::error_code ignored;
  for (const auto& file : {script, output, errors}) fs::remove(file, ignored);
  if (status != 0) throw PostgresClusterError("psql failed (" + std::to_string(status) + "):\n" + problems);
  return printed;
}

}  // namespace tilora::testing

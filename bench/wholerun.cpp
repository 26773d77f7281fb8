// The whole analysis of the demo, timed: examples/demo.cmd (with its selection files and
// page set-up) runs with torvanik_ps on generated type-200 wells of several row counts
// (by default 1500 and 15000, the capacity of the well record). Each repetition runs the
// program in a fresh folder and, beside it, the I/O floor: a process that reads the same
// input files and standard input and writes as many files of the same sizes (the console
// included) with plain buffered stdio. Reported per row count, as medians of the
// repetitions: wall time and CPU time of the run, peak resident memory (wait4), bytes
// written (PostScript, other files, console), the floor's time and the run/floor ratio;
// then the growth of time and PostScript bytes from the smallest to the largest well.
//
// The wells are the demo well of examples/synthwell.sh stretched over the same depths
// (1000 to 1600 m, so the command file's depth window and the selection files fit): the
// same intervals, the same turning rate per metre, the same seeded noise sequence. At
// 3000 rows the generator writes examples/demowell.txt byte for byte; the run checks it.
//
// With --same-as OTHER (another build of torvanik_ps, e.g. an earlier commit), OTHER then
// runs once on the same inputs and every file of the two runs, the console included, must
// be the same byte for byte once the lines that change from run to run are masked (dates,
// times, user, host, system: tests/support/mask.sed); a difference fails the run.
//
// Usage: bench_whole [--ps PATH] [--examples DIR] [--reps N] [--keep] [--same-as OTHER]
//                    [ROWS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCapacity = 15000;  // rows the well record holds
const char* const kWellName = "demowell.txt";
const char* const kInputs[] = {"demo_bo.txt", "demo_pow.txt", "nurex9_ini.txt"};

// ------------------------------------------------------------------ the generated well

// The demo well of `rows` rows, as examples/synthwell.sh writes it for 3000 rows.
std::string demowell(int rows) {
  double seed = 20261212;
  auto noise = [&seed](double a) {
    seed = std::fmod(seed * 16807, 2147483647.0);
    return a * (2 * seed / 2147483647.0 - 1);
  };
  std::string s = "'Demo well: type 200, " + std::to_string(rows) + " rows'\n";
  s += "Depth P1Az C1 C2 RB DEVI HAZI\n";
  const double bs = 21.6;
  const double step = 600.0 / rows;   // metres between rows
  const double rate = 8100.0 / rows;  // degrees the tool turns between rows
  double turn = 0;
  char line[160];
  for (int i = 1; i <= rows; ++i) {
    const double depth = 1000 + step * (i - 1);
    double devi = 1.2;
    const double hazi = 135;
    if (depth >= 1340 && depth < 1380)
      devi = 1.2 + (depth - 1340) * 0.1;
    else if (depth >= 1380)
      devi = 5.2;
    double c1 = bs + 0.1, c2 = bs, p1 = 0;
    bool stopped = false;
    if ((depth >= 1100 && depth < 1140) || (depth >= 1280 && depth < 1310)) {
      stopped = true;
      p1 = 55;
      c1 = bs + 4.5;
      c2 = bs + 0.3;
      if (depth >= 1280) {
        p1 = 235;
        c1 = bs + 3.8;
      }
    } else if (depth >= 1200 && depth < 1230) {
      c1 = bs + 6.5;
      c2 = bs + 5.8;
    } else if (depth >= 1380 && depth < 1410) {
      stopped = true;
      p1 = hazi + 6;
      c1 = bs + 5.2;
      c2 = bs + 0.4;
    } else if (depth >= 1460 && depth < 1475) {
      c1 = 37;
      c2 = bs + 3;
    } else if (depth >= 1475 && depth < 1490) {
      c1 = 37;
      c2 = 37;
    } else if (depth >= 1520 && depth < 1550) {
      c1 = bs - 1.4;
      c2 = bs - 1.4;
    }
    if (!stopped) {
      turn = turn + rate;
      p1 = turn;
    }
    p1 = p1 + noise(0.4);
    if (c1 < 37) c1 = c1 + noise(0.15);
    if (c2 < 37) c2 = c2 + noise(0.15);
    while (p1 >= 360) p1 -= 360;
    while (p1 < 0) p1 += 360;
    double rb = p1 - hazi;
    while (rb >= 360) rb -= 360;
    while (rb < 0) rb += 360;
    const double dv = devi + noise(0.05);
    const double hz = hazi + noise(0.2);
    std::snprintf(line, sizeof line, "%9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", depth, p1, c1,
                  c2, rb, dv, hz);
    s += line;
  }
  return s;
}

// ------------------------------------------------------------------ files

bool readfile(const fs::path& p, std::string& out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  std::ostringstream o;
  o << f.rdbuf();
  out = o.str();
  return true;
}

bool writefile(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
  return static_cast<bool>(f.flush());
}

// The command file for a well of `rows` rows: the demo's own, with a Return added after
// the read command when the well fills the record (the reader then pauses on its
// warning). Empty when the demo does not read demowell.txt through main menu 100.
std::string commands(const std::string& demo, int rows) {
  if (rows < kCapacity) return demo;
  std::istringstream in(demo);
  std::string out, l;
  int state = 0;  // 0: before the well's name, 1: before its read command, 2: done
  while (std::getline(in, l)) {
    out += l + "\n";
    if (state == 0 && l == kWellName) {
      state = 1;
    } else if (state == 1 && l == "1000") {
      out += "\n";
      state = 2;
    }
  }
  return state == 2 ? out : std::string();
}

// ------------------------------------------------------------------ child processes

struct Child {
  double seconds = 0;
  double cpu = 0;
  long maxrss_kb = 0;
  int status = -1;
};

double tv(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; }

// Runs argv in dir with standard input from `in` and standard output into dir/console.txt.
Child spawn(const fs::path& dir, const fs::path& in, const std::vector<std::string>& args) {
  Child r;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int i = open(in.c_str(), O_RDONLY);
    const int o = open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0) _exit(126);
    dup2(i, 0);
    dup2(o, 1);
    dup2(e, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return r;
  int st = 0;
  struct rusage ru {};
  wait4(pid, &st, 0, &ru);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.cpu = tv(ru.ru_utime) + tv(ru.ru_stime);
  r.maxrss_kb = ru.ru_maxrss;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// The floor process (--floor MANIFEST, in its folder): reads every "in PATH" file of the
// manifest and the whole standard input, then writes every "out NAME BYTES" file and
// BYTES on standard output for "console BYTES", all with stdio in 64 KiB blocks.
int floormain(const char* manifest) {
  std::vector<char> buf(1 << 16);
  for (std::size_t k = 0; k < buf.size(); ++k) buf[k] = (k % 64 == 63) ? '\n' : 'x';
  std::vector<char> rd(1 << 16);
  auto drain = [&rd](std::FILE* f) {
    while (std::fread(rd.data(), 1, rd.size(), f) > 0) {
    }
  };
  auto emit = [&buf](std::FILE* f, unsigned long long n) {
    while (n > 0) {
      const std::size_t m = n < buf.size() ? static_cast<std::size_t>(n) : buf.size();
      if (std::fwrite(buf.data(), 1, m, f) != m) return false;
      n -= m;
    }
    return true;
  };
  std::ifstream man(manifest);
  std::string kind, name;
  drain(stdin);
  bool ok = true;
  while (man >> kind) {
    if (kind == "in") {
      man >> name;
      if (std::FILE* f = std::fopen(name.c_str(), "r")) {
        drain(f);
        std::fclose(f);
      } else {
        ok = false;
      }
    } else if (kind == "out") {
      unsigned long long n = 0;
      man >> name >> n;
      std::FILE* f = std::fopen(name.c_str(), "w");
      if (!f) return 1;
      ok = emit(f, n) && ok;
      ok = std::fclose(f) == 0 && ok;
    } else if (kind == "console") {
      unsigned long long n = 0;
      man >> n;
      ok = emit(stdout, n) && ok;
    }
  }
  ok = std::fflush(stdout) == 0 && ok;
  return ok ? 0 : 1;
}

// ------------------------------------------------------------------ the same output

// The text with what changes from run to run masked (by the masking script of the
// transcript tests, the end picture that the clock chooses included, then the same lines
// as PostScript strings on the plot pages); false when the masking fails.
bool masked(const fs::path& file, const fs::path& to) {
  const std::string cmd =
      "bash '" + std::string(TORVANIK_MASK_SH) + "' < '" + file.string() + "' > '" +
      to.string() + ".1' && sed -E"
      " -e 's/^\\(Run on .{10} at .{8}\\)$/(Run on <date> at <time>)/'"
      " -e 's/^\\(By .* on .*\\)$/(By <user> on <host>)/'"
      " -e 's/^\\(System : .*\\)$/(System : <system>)/' '" + to.string() + ".1' > '" +
      to.string() + "'";
  return std::system(cmd.c_str()) == 0;
}

// The regular files of a folder, by name.
std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> r;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) r.insert(e.path().filename().string());
  return r;
}

// Compares every file of the runs in folders a and b (their standard error apart): the
// bytes as they are, and where they differ, the masked texts. Empty when all are the
// same, else what differs.
std::string compare_runs(const fs::path& a, const fs::path& b, const fs::path& tmp) {
  std::set<std::string> fa = files_in(a), fb = files_in(b);
  fa.erase("stderr.txt");
  fb.erase("stderr.txt");
  if (fa != fb) return "the two runs wrote different sets of files";
  std::string why;
  for (const auto& f : fa) {
    std::string x, y;
    if (!readfile(a / f, x) || !readfile(b / f, y)) return "cannot read " + f;
    if (x == y) continue;
    x.clear();
    y.clear();
    if (!masked(a / f, tmp / "a.masked") || !masked(b / f, tmp / "b.masked") ||
        !readfile(tmp / "a.masked", x) || !readfile(tmp / "b.masked", y))
      return "cannot mask " + f;
    if (x != y) why += (why.empty() ? "different: " : ", ") + f;
  }
  return why;
}

// ------------------------------------------------------------------ measuring

struct Sample {
  Child run;
  Child floor;
  unsigned long long psbytes = 0, filebytes = 0, consolebytes = 0;
  std::string listing;  // each file written, with its size
  bool errorframe = false;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

bool has_error_frame(const fs::path& console) {
  std::ifstream f(console);
  std::string l;
  while (std::getline(f, l)) {
    // The title line of an error frame: " ***", blanks, "ERROR", blanks, "***".
    if (l.size() < 12 || l.compare(0, 4, " ***") != 0 || l.compare(l.size() - 3, 3, "***") != 0)
      continue;
    std::istringstream words(l.substr(4, l.size() - 7));
    std::string w, more;
    if (words >> w && w == "ERROR" && !(words >> more)) return true;
  }
  return false;
}

void fresh(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}

// One repetition: the run, then the floor with the run's file sizes.
bool measure(const fs::path& base, const fs::path& ps, const fs::path& self, Sample& s,
             std::string& why) {
  const fs::path run = base / "run", flo = base / "floor", cmd = base / "demo.cmd";
  fresh(run);
  std::set<std::string> inputs = {kWellName, "console.txt", "stderr.txt"};
  fs::copy_file(base / kWellName, run / kWellName);
  for (const char* f : kInputs) {
    fs::copy_file(base / f, run / f);
    inputs.insert(f);
  }
  s.run = spawn(run, cmd, {ps.string()});
  if (s.run.status != 0) {
    why = "torvanik_ps ended with status " + std::to_string(s.run.status);
    return false;
  }
  s.errorframe = has_error_frame(run / "console.txt");
  s.consolebytes = fs::file_size(run / "console.txt");
  std::string manifest = "in " + std::string(kWellName) + "\n";
  for (const char* f : kInputs) manifest += "in " + std::string(f) + "\n";
  std::vector<std::string> outs;
  for (const auto& e : fs::directory_iterator(run))
    if (e.is_regular_file() && !inputs.count(e.path().filename().string()))
      outs.push_back(e.path().filename().string());
  std::sort(outs.begin(), outs.end());
  for (const auto& f : outs) {
    const auto n = fs::file_size(run / f);
    manifest += "out " + f + " " + std::to_string(n) + "\n";
    s.listing += " " + f + " " + std::to_string(n);
    if (f.size() > 3 && f.compare(f.size() - 3, 3, ".ps") == 0) {
      s.psbytes += n;
    } else {
      s.filebytes += n;
    }
  }
  manifest += "console " + std::to_string(s.consolebytes) + "\n";
  fresh(flo);
  fs::copy_file(base / kWellName, flo / kWellName);
  for (const char* f : kInputs) fs::copy_file(base / f, flo / f);
  if (!writefile(flo / "manifest.txt", manifest)) {
    why = "cannot write the floor's manifest";
    return false;
  }
  s.floor = spawn(flo, cmd, {self.string(), "--floor", "manifest.txt"});
  if (s.floor.status != 0) {
    why = "the I/O floor process failed";
    return false;
  }
  return true;
}

std::string loadavg() {
  double l[3] = {0, 0, 0};
  char t[64];
  if (getloadavg(l, 3) != 3) return "unknown";
  std::snprintf(t, sizeof t, "%.2f %.2f %.2f", l[0], l[1], l[2]);
  return t;
}

int whole(int argc, char** argv) {
  fs::path ps = TORVANIK_PS_PATH;
  fs::path examples = TORVANIK_EXAMPLES_DIR;
  int reps = 5;
  bool keep = false;
  fs::path other;  // --same-as
  std::vector<int> rows;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--ps" && k + 1 < argc) {
      ps = argv[++k];
    } else if (a == "--examples" && k + 1 < argc) {
      examples = argv[++k];
    } else if (a == "--reps" && k + 1 < argc) {
      reps = std::clamp(std::atoi(argv[++k]), 1, 99);
    } else if (a == "--keep") {
      keep = true;
    } else if (a == "--same-as" && k + 1 < argc) {
      other = fs::absolute(argv[++k]);
    } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos &&
               a.size() < 6 && std::atoi(a.c_str()) >= 2 && std::atoi(a.c_str()) <= kCapacity) {
      rows.push_back(std::atoi(a.c_str()));
    } else {
      std::fprintf(stderr,
                   "usage: bench_whole [--ps PATH] [--examples DIR] [--reps N] [--keep] "
                   "[--same-as OTHER] [ROWS 2..%d ...]\n",
                   kCapacity);
      return 2;
    }
  }
  if (rows.empty()) rows = {1500, 15000};
  const fs::path self = fs::read_symlink("/proc/self/exe");
  ps = fs::absolute(ps);

  std::string demo;
  if (!readfile(examples / "demo.cmd", demo)) {
    std::fprintf(stderr, "cannot read %s\n", (examples / "demo.cmd").c_str());
    return 1;
  }
  std::string tmpl = (fs::temp_directory_path() / "torvanik_whole.XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = tmpl;

  std::printf("Whole analysis: %s with %s\n", (examples / "demo.cmd").c_str(), ps.c_str());
  std::printf("on generated type-200 wells, depths 1000 to 1600 m; %d repetition(s), medians\n",
              reps);
  std::printf("nproc %ld, load average %s (at start)\n", sysconf(_SC_NPROCESSORS_ONLN),
              loadavg().c_str());
  {
    std::string shipped;
    if (readfile(examples / kWellName, shipped))
      std::printf("the generator at 3000 rows %s examples/%s\n",
                  shipped == demowell(3000) ? "writes" : "DIFFERS FROM", kWellName);
  }
  std::printf("%6s %9s %9s %9s %10s %8s %11s %10s %9s %11s\n", "rows", "run_ms", "cpu_ms",
              "floor_ms", "run/floor", "rss_MB", "ps_bytes", "file_bytes", "con_bytes",
              "total_bytes");

  struct Result {
    int rows;
    double run, floor;
    unsigned long long ps, total;
    long rss;
  };
  std::vector<Result> res;
  bool failed = false;
  for (int n : rows) {
    const fs::path base = root / ("rows" + std::to_string(n));
    fs::create_directories(base);
    const std::string cmds = commands(demo, n);
    if (cmds.empty()) {
      std::printf("%6d  the demo command file does not read %s through main menu 100\n", n,
                  kWellName);
      failed = true;
      break;
    }
    bool ok = writefile(base / kWellName, demowell(n)) && writefile(base / "demo.cmd", cmds);
    for (const char* f : kInputs) {
      std::error_code ec;
      fs::copy_file(examples / f, base / f, ec);
      ok = ok && !ec;
    }
    if (!ok) {
      std::printf("%6d  cannot prepare the inputs in %s\n", n, base.c_str());
      failed = true;
      break;
    }
    std::vector<double> run, cpu, flo, ratio;
    Sample s;
    long rss = 0;
    for (int r = 0; r < reps; ++r) {
      std::string why;
      s = Sample{};
      if (!measure(base, ps, self, s, why)) {
        std::printf("%6d  %s (see %s)\n", n, why.c_str(), (base / "run").c_str());
        failed = keep = true;
        break;
      }
      run.push_back(s.run.seconds * 1e3);
      cpu.push_back(s.run.cpu * 1e3);
      flo.push_back(s.floor.seconds * 1e3);
      ratio.push_back(s.run.seconds / s.floor.seconds);
      rss = std::max(rss, s.run.maxrss_kb);
    }
    if (failed) break;
    const unsigned long long total = s.psbytes + s.filebytes + s.consolebytes;
    std::printf("%6d %9.1f %9.1f %9.1f %10.2f %8.2f %11llu %10llu %9llu %11llu\n", n,
                median(run), median(cpu), median(flo), median(ratio), rss / 1024.0, s.psbytes,
                s.filebytes, s.consolebytes, total);
    std::printf("%6s  files:%s\n", "", s.listing.c_str());
    if (s.errorframe) {
      std::printf("%6d  the run wrote an error frame: see %s\n", n,
                  (base / "run" / "console.txt").c_str());
      failed = keep = true;
    }
    if (!other.empty() && !failed) {
      // The other build on the same inputs, in a folder of its own.
      const fs::path mine = base / "run", theirs = base / "other";
      fresh(theirs);
      fs::copy_file(base / kWellName, theirs / kWellName);
      for (const char* f : kInputs) fs::copy_file(base / f, theirs / f);
      const Child c = spawn(theirs, base / "demo.cmd", {other.string()});
      const std::string why = c.status != 0 ? other.string() + " ended with status " +
                                                  std::to_string(c.status)
                                            : compare_runs(mine, theirs, base);
      if (why.empty()) {
        std::printf("%6s  every file the same as with %s (masked)\n", "", other.c_str());
      } else {
        std::printf("%6d  NOT THE SAME as with %s: %s (see %s)\n", n, other.c_str(),
                    why.c_str(), base.c_str());
        failed = keep = true;
      }
    }
    res.push_back({n, median(run), median(flo), s.psbytes, total, rss});
  }
  if (res.size() >= 2) {
    const Result& a = res.front();
    const Result& b = res.back();
    const double rx = static_cast<double>(b.rows) / a.rows;
    std::printf("growth %d -> %d rows (x%.1f): time x%.2f, PostScript bytes x%.2f, all bytes x%.2f\n",
                a.rows, b.rows, rx, b.run / a.run, static_cast<double>(b.ps) / a.ps,
                static_cast<double>(b.total) / a.total);
    // The straight line through both: what each row adds, and what a run costs whatever
    // its rows (start-up, console, page frames).
    const double perrow = (b.run - a.run) / (b.rows - a.rows);
    const double psperrow = (static_cast<double>(b.ps) - a.ps) / (b.rows - a.rows);
    std::printf("as a straight line: time %.1f ms + %.1f ms per 1000 rows, PostScript %.0f bytes + "
                "%.0f bytes per row\n",
                a.run - perrow * a.rows, perrow * 1000, a.ps - psperrow * a.rows, psperrow);
  }
  long peak = 0;
  for (const auto& r : res) peak = std::max(peak, r.rss);
  if (!res.empty())
    std::printf("peak resident memory %.2f MB: %s the aim of 16 MB\n", peak / 1024.0,
                peak < 16 * 1024 ? "under" : "ABOVE");
  std::printf("load average %s (at end)\n", loadavg().c_str());
  if (keep)
    std::printf("work folder kept: %s\n", root.c_str());
  else
    fs::remove_all(root);
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) return floormain(argv[2]);
  try {
    return whole(argc, argv);
  } catch (const std::exception& e) {  // a file that could not be copied or measured
    std::fprintf(stderr, "bench_whole: %s\n", e.what());
    return 1;
  }
}

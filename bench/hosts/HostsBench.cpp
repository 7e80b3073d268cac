// Status, block and unblock on hosts files of about 100,000 and 1,000,000
// lines, each measured beside the bare I/O it cannot avoid: a plain read of
// the file for status; for block and unblock, the streaming copy a careful
// program makes (read through one fixed buffer into a new file beside it,
// flushed and renamed over the target), the cost of any safe rewrite.
// Files live in a folder of their own under the build tree (on the disk, not
// in memory), removed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "hosts/BlockSection.h"
#include "hosts/BlockSequence.h"
#include "hosts/HostsFile.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return out;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out.append(buffer, got);
  std::fclose(f);
  return out;
}

void WriteAll(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// The benchmark's own folder under the build tree, removed at exit.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = std::string(NORVANE_BENCH_FOLDER) + "/norvane-bench-XXXXXX";
    if (!mkdtemp(&pattern[0])) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    return pattern;
  }();
  return folder;
}

// Lines of a real hosts list repeated to the wanted count.
std::string GeneratedHosts(long lines) {
  std::vector<std::string> source;
  const std::string text = ReadAll(NORVANE_BENCH_HOSTS_SOURCE);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t lf = text.find('\n', pos);
    if (lf == std::string::npos)
      lf = text.size();
    source.push_back(text.substr(pos, lf - pos));
    pos = lf + 1;
  }
  if (source.size() < 100) {
    source.clear();
    for (int i = 0; i < 1000; ++i)
      source.push_back("127.0.0.1 ads" + std::to_string(i) + ".tracker-network.example");
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(lines) * 32);
  for (long i = 0; i < lines; ++i) {
    out += source[static_cast<std::size_t>(i) % source.size()];
    out += '\n';
  }
  return out;
}

// One unblocked hosts file per size, made once.
const std::string& Unblocked(long lines) {
  static std::map<long, std::string> texts;
  auto it = texts.find(lines);
  if (it == texts.end())
    it = texts.emplace(lines, GeneratedHosts(lines)).first;
  return it->second;
}

std::string FreshFile(const char* name, long lines, bool blocked) {
  const std::string path = Folder() + "/" + name + "-" + std::to_string(lines);
  std::string text = Unblocked(lines);
  if (blocked)
    text += BuildBlockSection(kSystemLineEnds);
  WriteAll(path, text);
  return path;
}

void SetBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(ReadAll(path).size()));
}

void BM_PlainRead(benchmark::State& state) {
  const std::string path = FreshFile("read", state.range(0), false);
  std::vector<char> buffer(256 * 1024);
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t got;
    std::size_t total = 0;
    while ((got = read(fd, buffer.data(), buffer.size())) > 0)
      total += static_cast<std::size_t>(got);
    close(fd);
    benchmark::DoNotOptimize(total);
  }
  SetBytes(state, path);
}

void BM_Status(benchmark::State& state) {
  // No section: the status test reads the whole file.
  const std::string path = FreshFile("status", state.range(0), false);
  for (auto _ : state) {
    if (IsAdBlockActive(path.c_str()) != 0)
      state.SkipWithError("unexpected section");
  }
  SetBytes(state, path);
}

void BM_StreamingCopy(benchmark::State& state) {
  const std::string path = FreshFile("copy", state.range(0), true);
  const std::string temp = path + ".new";
  const std::string target = path + ".copy";
  std::vector<char> buffer(256 * 1024);
  for (auto _ : state) {
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ssize_t got;
    while ((got = read(in, buffer.data(), buffer.size())) > 0) {
      ssize_t done = 0;
      while (done < got) {
        const ssize_t put = write(fd, buffer.data() + done, static_cast<std::size_t>(got - done));
        if (put <= 0)
          break;
        done += put;
      }
    }
    close(in);
    fsync(fd);
    close(fd);
    rename(temp.c_str(), target.c_str());
  }
  SetBytes(state, path);
}

void BM_Unblock(benchmark::State& state) {
  const std::string path = FreshFile("unblock", state.range(0), true);
  for (auto _ : state) {
    const SequenceResult r = RunUnblockSequence(path.c_str());
    FinishSequence(path.c_str(), r);
    if (!r.succeeded)
      state.SkipWithError("unblock failed");
    state.PauseTiming();
    AddBlockSection(path.c_str());  // blocked again for the next round
    state.ResumeTiming();
  }
  SetBytes(state, path);
}

void BM_Block(benchmark::State& state) {
  // Already blocked: the old section is taken out and a new one added, the
  // full rewrite. (Blocking an unblocked file only appends.)
  const std::string path = FreshFile("block", state.range(0), true);
  for (auto _ : state) {
    const SequenceResult r = RunBlockSequence(path.c_str());
    FinishSequence(path.c_str(), r);
    if (!r.succeeded)
      state.SkipWithError("block failed");
  }
  SetBytes(state, path);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PlainRead)->Apply(Sizes);
BENCHMARK(BM_Status)->Apply(Sizes);
BENCHMARK(BM_StreamingCopy)->Apply(Sizes);
BENCHMARK(BM_Unblock)->Apply(Sizes);
BENCHMARK(BM_Block)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  std::filesystem::remove_all(Folder(), error);
  return error ? 1 : 0;
}

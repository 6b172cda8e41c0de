// The save file through a power cut: SQLite's files as they would be on disk if the machine lost
// power at that moment, that is as of each file's last sync.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/log.h"
#include "engine/store.h"
#include "support/temp_dir.h"

namespace {

// A VFS over the default one that keeps every file's bytes as of its last sync. While it lives it
// is the default VFS, so the store opens its files through it.
class PowerCutVfs {
 public:
  PowerCutVfs() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_ = *real_;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "power-cut";
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~PowerCutVfs() { sqlite3_vfs_unregister(&vfs_); }
  PowerCutVfs(const PowerCutVfs&) = delete;
  PowerCutVfs& operator=(const PowerCutVfs&) = delete;

  // Writes into `folder` what a power cut now would leave of every file: a file never synced is
  // not there at all.
  void CutPowerInto(const std::filesystem::path& folder) const {
    for (const auto& [path, bytes] : synced_)
      std::ofstream(folder / std::filesystem::path(path).filename(), std::ios::binary) << bytes;
  }

 private:
  struct File {
    sqlite3_file base;
    PowerCutVfs* vfs;
    std::string path;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f).Real(); }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* self = static_cast<PowerCutVfs*>(vfs->pAppData);
    File& file = *new (f) File{{nullptr}, self, name ? name : ""};
    const int rc = self->real_->xOpen(self->real_, name, file.Real(), flags, outFlags);
    if (rc == SQLITE_OK)
      file.base.pMethods = &kMethods;
    else
      file.~File();
    return rc;
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* self = static_cast<PowerCutVfs*>(vfs->pAppData);
    self->synced_.erase(name);
    return self->real_->xDelete(self->real_, name, syncDir);
  }
  static int Sync(sqlite3_file* f, int flags) {
    sqlite3_file* real = Real(f);
    sqlite3_int64 size = 0;
    int rc = real->pMethods->xFileSize(real, &size);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (rc == SQLITE_OK && size > 0) rc = real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0);
    if (rc == SQLITE_OK) rc = real->pMethods->xSync(real, flags);
    if (rc == SQLITE_OK) Of(f).vfs->synced_[Of(f).path] = std::move(bytes);
    return rc;
  }
  static int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    Of(f).~File();
    return rc;
  }

  static const sqlite3_io_methods kMethods;
  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
  std::map<std::string, std::string> synced_;
};

// Every other call goes straight to the real file.
const sqlite3_io_methods PowerCutVfs::kMethods = {
    2,
    Close,
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      return Real(f)->pMethods->xWrite(Real(f), p, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    Sync,
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
      // The file pointer asked for is this one, so a sync through it is seen here.
      if (op == SQLITE_FCNTL_FILE_POINTER) {
        *static_cast<sqlite3_file**>(arg) = f;
        return SQLITE_OK;
      }
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
    nullptr,
    nullptr,
};

// How far the game got before the power went.
enum class Before { Open, Write, Transaction, ReopenAndWrite };

struct PowerCut : ::testing::TestWithParam<Before> {
  PowerCut() { log.SetSink(&Log::SilentSink); }
  TempDir dir;
  TempDir afterCut;
  Log log;
};

// Every write that returned is there after the cut, the first launch's included, and the file
// opens as it is.
TEST_P(PowerCut, KeepsEveryFinishedWrite) {
  std::map<std::string, int32_t> written;
  {
    PowerCutVfs vfs;
    auto store = OpenSqliteStore(dir / "save.db", log);
    if (GetParam() != Before::Open) {
      store->SetInt("goldnum", 120);
      written["goldnum"] = 120;
    }
    if (GetParam() == Before::Transaction) {
      store->Transaction([&] {
        store->SetInt("levelInfo", 3);
        store->SetInt("nowlevel", 2);
      });
      written["levelInfo"] = 3;
      written["nowlevel"] = 2;
    }
    if (GetParam() == Before::ReopenAndWrite) {
      store.reset();
      store = OpenSqliteStore(dir / "save.db", log);
      store->SetInt("levelInfo", 4);
      written["levelInfo"] = 4;
    }
    vfs.CutPowerInto(afterCut.path());
  }
  auto store = OpenSqliteStore(afterCut / "save.db", log);
  EXPECT_EQ(store->RecoveryNotice(), "");
  for (const auto& [key, value] : written) EXPECT_EQ(store->GetInt(key), value) << key;
  store->SetInt("goldnum", 7);
  EXPECT_EQ(store->GetInt("goldnum"), 7);
}

std::string MomentName(const ::testing::TestParamInfo<Before>& info) {
  static const char* const kNames[] = {"AfterOpening", "AfterAWrite", "AfterATransaction", "AfterReopeningAndAWrite"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Moments, PowerCut,
                         ::testing::Values(Before::Open, Before::Write, Before::Transaction, Before::ReopenAndWrite),
                         MomentName);

}  // namespace

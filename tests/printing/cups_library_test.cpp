// The print server's client library is loaded by the first call that needs
// it, once for every thread; a file that is missing or lacks a function is
// refused with one line naming the file and the loader's reason. This
// program does not link the library, so the loading is its own.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <thread>
#include <vector>

#include "printing/cups_library.h"

namespace {

bool cupsInProcess() {
  void* handle = dlopen(kPPCupsLibraryFile, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(CupsLibrary, LoadedOnceByTheFirstCallOfAnyThread) {
  ASSERT_FALSE(cupsInProcess()) << "loaded before it was asked for";
  EXPECT_FALSE(PPCupsLibraryMissing()) << "not asked for yet";
  std::vector<const PPCupsLibrary*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = PPCups(); });
  for (std::thread& t : threads) t.join();
  ASSERT_NE(seen.front(), nullptr) << PPCupsError();
  for (const PPCupsLibrary* cups : seen) EXPECT_EQ(cups, seen.front());
  EXPECT_TRUE(PPCupsError().empty()) << PPCupsError();
  EXPECT_FALSE(PPCupsLibraryMissing());
  EXPECT_TRUE(cupsInProcess());
}

TEST(CupsLibrary, EveryFunctionIsTheLibrarysOwn) {
  const PPCupsLibrary* cups = PPCups();
  ASSERT_NE(cups, nullptr) << PPCupsError();
  void* handle = dlopen(kPPCupsLibraryFile, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
#define PP_EXPECT_OWN(name) \
  EXPECT_EQ(reinterpret_cast<void*>(cups->name), dlsym(handle, #name)) << #name;
  PP_CUPS_FUNCTIONS(PP_EXPECT_OWN)
#undef PP_EXPECT_OWN
  dlclose(handle);
  // Called through the table, they answer as the library does.
  EXPECT_GT(cups->ippPort(), 0);
  ipp_t* request = cups->ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ASSERT_NE(request, nullptr);
  cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which", nullptr, "this");
  ipp_attribute_t* which = cups->ippFindAttribute(request, "which", IPP_TAG_KEYWORD);
  ASSERT_NE(which, nullptr);
  EXPECT_STREQ(cups->ippGetString(which, 0, nullptr), "this");
  cups->ippDelete(request);
}

TEST(CupsLibrary, AMissingFileIsNamedWithTheLoadersReason) {
  PPCupsLibrary functions;
  std::string error;
  EXPECT_FALSE(PPLoadCupsLibrary("libfolioscope-absent.so.2", functions, error));
  EXPECT_EQ(error.rfind("printing to print queues needs libcups2: libfolioscope-absent.so.2: ", 0),
            0u)
      << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(functions.cupsDoRequest, nullptr);
}

TEST(CupsLibrary, AFileWithoutTheFunctionsIsRefused) {
  PPCupsLibrary functions;
  std::string error;
  EXPECT_FALSE(PPLoadCupsLibrary("libc.so.6", functions, error));
  EXPECT_EQ(error.rfind("printing to print queues needs libcups2: ", 0), 0u) << error;
  EXPECT_NE(error.find("libc.so.6: "), std::string::npos)
      << error;
  EXPECT_NE(error.find("undefined symbol: cupsAddOption"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(functions.cupsAddOption, nullptr);
  EXPECT_EQ(functions.pwgMediaForSize, nullptr);
}

}  // namespace

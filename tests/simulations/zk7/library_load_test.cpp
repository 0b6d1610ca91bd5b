// Both ZK7 libraries loaded side by side, as the Analysis plug-in loads every
// file of data/Filters: each keeps its own kernels.
#include <dlfcn.h>

#include <cmath>

#include <gtest/gtest.h>

#include "simulations/zk7/kernels/zk7_kernels.h"

namespace {

TEST(Zk7Libraries, LoadSideBySideWithTheirOwnKernels)
{
    void* first  = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(first, nullptr) << dlerror();
    void* second = dlopen(TL_ZK7_DEV_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(second, nullptr) << dlerror();

    using Svd   = void (*)(const double*, double*);
    auto svd_a  = reinterpret_cast<Svd>(dlsym(first, "svd_DUQqSgWu"));
    auto svd_b  = reinterpret_cast<Svd>(dlsym(second, "svd_DUQqSgWu"));
    ASSERT_TRUE(svd_a && svd_b);
    EXPECT_NE(reinterpret_cast<void*>(svd_a), reinterpret_cast<void*>(svd_b));
    EXPECT_NE(reinterpret_cast<void*>(svd_a), reinterpret_cast<void*>(&svd_DUQqSgWu));

    double A[64];
    for (int k = 0; k < 64; ++k)
        A[k] = std::sin(0.5 + 1.7 * k);
    double s_a[8], s_b[8], s_here[8];
    svd_a(A, s_a);
    svd_b(A, s_b);
    svd_DUQqSgWu(A, s_here);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(s_a[k], s_here[k]);
        EXPECT_EQ(s_b[k], s_here[k]);
    }

    // Closing one leaves the other working.
    dlclose(first);
    svd_b(A, s_b);
    EXPECT_EQ(s_b[0], s_here[0]);
    dlclose(second);
}

}  // namespace

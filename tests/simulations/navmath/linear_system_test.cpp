// Keyed square-root system and the merges into the main system. Random
// problems are checked against dense batch least squares in numpy on the
// same whitened rows (columns equilibrated, so that the reference stays
// exact for badly scaled unknowns).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "peer.h"
#include "simulations/navmath/linear_system.h"

namespace {

using namespace Optimization;
using Main   = LinearSystem<80, 64>;
using Update = LinearSystem<16, 64>;

// The three arguments of Key are a type, an index and a small component number. The tests build
// the same key again from i wherever they need it, so lookups rest on Key equality.
Key generic(int i)
{
    return Key(KeyType::Generic, i, 0);
}

// One whitened update: rows of entries for the listed keys and a right-hand side.
struct Block
{
    std::vector<int>                 keys;  // indices into the problem's key list
    // Column c belongs to keys[c] of this block, not to position c in the problem's key list.
    std::vector<std::vector<double>> rows;  // rows[r][c]
    std::vector<double>              rhs;
};

// Loads b into m, with b.keys[c] becoming column c. The tests reuse one Update for many blocks, so
// clear() has to come first or keys and rows of the previous block would stay. random_problem()
// makes at most 5 rows and 18 keys per block, well within the 16 by 64 of Update.
void fill(Update& m, const Block& b, const std::vector<Key>& keys)
{
    m.clear();
    // The row count is set before the columns are added, so each new column is made for a system
    // that already has its final height.
    m.resize_rows(b.rows.size());
    for (int k : b.keys)
        m.matrix.push_back_key(keys[static_cast<size_t>(k)]);
    for (size_t r = 0; r < b.rows.size(); ++r) {
        for (size_t c = 0; c < b.keys.size(); ++c)
            m.matrix[static_cast<int64_t>(c)].data[r] = b.rows[r][c];
        m.rhs.data[r] = b.rhs[r];
    }
}

// A random whitened problem: unknowns scaled by 10^U(-4, 4) (condition up to
// about 1e8), first a phase that brings the keys in, then rows on known keys.
struct Problem
{
    std::vector<Key>   keys;
    std::vector<Block> blocks;
};

// Builds the same problem for the same arguments, with n_rows rows in total. While unseen keys
// remain, a block brings in at least as many of them as it has rows, so every key has appeared by
// the end if n_rows >= n_keys. Callers that expect a solvable final system depend on that.
Problem random_problem(uint64_t seed, int n_keys, int n_rows)
{
    std::mt19937_64                        rng(seed);
    std::normal_distribution<double>       gauss;
    std::uniform_real_distribution<double> uniform(-4, 4);
    Problem                                p;
    std::vector<double>                    scale;
    for (int k = 0; k < n_keys; ++k) {
        // The pair of k % 6 and k / 6 differs for each k, so no two keys are equal. For example k
        // = 13 gives type 3, index 102 and component 1.
        p.keys.push_back(Key(static_cast<KeyType>(2 + k % 6), 100 + k / 6, static_cast<uint16_t>(k % 3)));
        // The scale is the rough size of the unknown; its coefficients are divided by it below. A
        // scale of 1e4 gives entries near 1e-4, and this spread between columns is what makes the
        // problem badly conditioned.
        scale.push_back(std::pow(10.0, uniform(rng)));
    }
    std::vector<int> order(static_cast<size_t>(n_keys));
    for (int k = 0; k < n_keys; ++k)
        order[static_cast<size_t>(k)] = k;
    // Shuffling makes the order of appearance differ from the key list, so code that confuses the
    // two orders fails.
    std::shuffle(order.begin(), order.end(), rng);
    size_t seen = 0;
    int    used = 0;
    while (used < n_rows) {
        // A block has 1 to 5 rows, cut at the end so that the total is exactly n_rows.
        const int rows = std::min<int>(1 + static_cast<int>(rng() % 5), n_rows - used);
        Block     b;
        // New keys first come in with about as many rows as keys.
        const size_t fresh = std::min<size_t>(order.size() - seen, static_cast<size_t>(rows) + rng() % 2);
        for (size_t i = 0; i < fresh; ++i)
            b.keys.push_back(order[seen + i]);
        seen += fresh;
        // Between 1 and 12 draws from the keys of earlier blocks; seen already counts the fresh
        // ones, hence the subtraction. The first block has no earlier keys and gets 0, which also
        // avoids a modulo by zero. Once all keys are known fresh is 0 and this is at least 1, so
        // no block is without keys.
        const size_t old = seen > fresh ? 1 + rng() % std::min<size_t>(seen - fresh, 12) : 0;
        for (size_t i = 0; i < old; ++i) {
            const int k = order[rng() % (seen - fresh)];
            // Draws repeat, and a key listed twice would need two columns in the update, so a
            // repeated draw is dropped and the block gets fewer old keys.
            if (std::find(b.keys.begin(), b.keys.end(), k) == b.keys.end())
                b.keys.push_back(k);
        }
        std::shuffle(b.keys.begin(), b.keys.end(), rng);
        for (int r = 0; r < rows; ++r) {
            std::vector<double> row;
            for (int k : b.keys)
                row.push_back(gauss(rng) / scale[static_cast<size_t>(k)]);
            b.rows.push_back(row);
            b.rhs.push_back(gauss(rng));
        }
        p.blocks.push_back(b);
        used += rows;
    }
    return p;
}

// Writes the problem as whitespace-separated tokens: the two totals, then for each block its size,
// its key indices and its rows, each with the right-hand side last. The order must match the reads
// in kReadProblem, token for token.
std::string describe(const Problem& p)
{
    std::ostringstream out;
    // 17 significant digits bring a double back exactly, so numpy works on the same numbers as the
    // system under test.
    out.precision(17);
    out << p.keys.size() << " " << p.blocks.size() << "\n";
    for (const Block& b : p.blocks) {
        out << b.rows.size() << " " << b.keys.size() << "\n";
        for (int k : b.keys)
            out << k << " ";
        out << "\n";
        for (size_t r = 0; r < b.rows.size(); ++r) {
            for (double x : b.rows[r])
                out << x << " ";
            out << b.rhs[r] << "\n";
        }
    }
    return out.str();
}

// numpy side: reads what describe() wrote; blocks() yields each block's keys
// and its (row over all keys, right-hand side) pairs.
const char* kReadProblem = R"(
import sys
import numpy as np
tok = iter(sys.stdin.read().split())
n_keys = int(next(tok)); n_blocks = int(next(tok))
def blocks():
    for _ in range(n_blocks):
        r = int(next(tok)); c = int(next(tok))
        ks = [int(next(tok)) for _ in range(c)]
        out = []
        for _ in range(r):
            vals = [float(next(tok)) for _ in range(c)]
            row = np.zeros(n_keys)
            for k, v in zip(ks, vals):
                row[k] = v
            out.append((row, float(next(tok))))
        yield ks, out
)";

// After every block: full-rank flag, cost, condition number, then solution and
// standard deviations in the order in which keys first appeared.
const char* kBatchScript = R"(
rows = []; rhs = []; order = []
for ks, block in blocks():
    for k in ks:
        if k not in order:
            order.append(k)
    for row, y in block:
        rows.append(row); rhs.append(y)
    A = np.array(rows)[:, order]; b = np.array(rhs)
    n = len(order)
    D = np.linalg.norm(A, axis=0)
    if A.shape[0] < n or np.any(D == 0):
        print(0, 0, 0); continue
    B = A / D
    if np.linalg.matrix_rank(B) < n:
        print(0, 0, 0); continue
    y = np.linalg.lstsq(B, b, rcond=None)[0]
    x = y / D
    cost = float(np.sum((B @ y - b) ** 2))
    cov = np.linalg.inv(B.T @ B) / np.outer(D, D)
    print(1, repr(cost), repr(float(np.linalg.cond(A))), n, ' '.join(repr(float(v)) for v in x),
          ' '.join(repr(float(v)) for v in np.sqrt(np.diag(cov))))
)";

// Merges the blocks one at a time and compares the state after each with a batch solution over all
// rows so far. Python runs once per case and prints a record for every block; the loop walks
// through those records in step with the merges.
TEST(LinearSystem, RandomMergesMatchBatchLeastSquares)
{
    const struct
    {
        uint64_t seed;
        int      keys;
        // Total over all blocks.
        int      rows;
    } cases[] = {{1, 8, 80}, {2, 24, 80}, {3, 40, 80}, {4, 64, 80}, {5, 48, 80}};
    double worst_cond = 0;
    int    cost_checks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const Problem p = random_problem(c.seed, c.keys, c.rows);
        bool          ok;
        // Each record is either three zeros, when the rows so far do not determine all keys seen,
        // or the flag 1, cost, condition number, n, n values and n standard deviations.
        const std::vector<double> ref = navmath_test::numbers(navmath_test::run_python(std::string(kReadProblem) + kBatchScript, describe(p), ok));
        ASSERT_TRUE(ok);

        auto                main   = std::make_unique<Main>();
        auto                update = std::make_unique<Update>();
        std::vector<Key>    appeared;
        size_t              at        = 0;
        double              last_cost = 0;
        bool                had_full  = false;
        for (const Block& b : p.blocks) {
            // Taken before the merge, because the merge changes both counts.
            const bool square_before = main->matrix.rows == main->matrix.count;
            bool       brings_new    = false;
            for (int k : b.keys)
                if (std::find(appeared.begin(), appeared.end(), p.keys[static_cast<size_t>(k)]) == appeared.end()) {
                    // Keys are appended in the order in which they stand in the block, as the
                    // Python side does, so index k means the same unknown in appeared, x and
                    // sigma.
                    appeared.push_back(p.keys[static_cast<size_t>(k)]);
                    brings_new = true;
                }
            fill(*update, b, p.keys);
            const vec<double, 16> res = main->merge_refactor(*update, 1.0);
            // The result has a slot for each of the 16 rows an Update can hold; slots beyond the
            // rows in use must read as zero.
            for (size_t r = b.rows.size(); r < 16; ++r)
                EXPECT_EQ(res[r], 0);

            ASSERT_LT(at + 2, ref.size());
            const bool full = ref[at] == 1;
            if (!full) {
                at += 3;
                // Without this, a later cost check would subtract a cost that does not belong to
                // the block just before.
                had_full = false;
                continue;
            }
            const double cost = ref[at + 1];
            worst_cond        = std::max(worst_cond, ref[at + 2]);
            const size_t n    = static_cast<size_t>(ref[at + 3]);
            ASSERT_EQ(n, appeared.size());
            // The values start after the four leading numbers and the deviations follow n places
            // later. With n = 8 the record is 20 numbers long.
            const double* x     = &ref[at + 4];
            const double* sigma = &ref[at + 4 + n];
            at += 4 + 2 * n;

            // The squared residuals are the increase of the batch cost.
            if (had_full && square_before && !brings_new) {
                const double increase = cost - last_cost;
                // The second term allows for cancellation: increase is the difference of two costs
                // that can both be much larger than it.
                EXPECT_NEAR(squared_norm(res), increase, 1e-10 * increase + 1e-12 * cost);
                ++cost_checks;
            }
            had_full  = true;
            last_cost = cost;

            ASSERT_TRUE(main->solve());
            ASSERT_EQ(main->solution.count, n);
            for (size_t k = 0; k < n; ++k) {
                // Looked up by key, so the test does not depend on the column order in the main
                // system.
                const Value v = main->solution.at_key(appeared[k]);
                ASSERT_TRUE(v.valid);
                // An unknown close to zero is judged against its standard deviation. With x = 1e-8
                // and sigma = 1 the tolerance is 1e-10, where a purely relative one would ask for
                // 1e-18.
                EXPECT_NEAR(v.value, x[k], 1e-10 * std::max(std::fabs(x[k]), sigma[k])) << k;
                EXPECT_NEAR(v.sigma, sigma[k], 1e-10 * sigma[k]) << k;
            }
        }
        // Every number must have been used; a remainder would mean that the two sides were out of
        // step.
        EXPECT_EQ(at, ref.size());
    }
    // These two guard the test itself: the problems must have been badly conditioned, and the
    // conditional cost check must have run often enough to mean something.
    EXPECT_GT(worst_cond, 1e6);
    EXPECT_GT(cost_checks, 30);
}

// Removing an unknown must keep what its rows said about the others. The reference forms the full
// information matrix of all 20 keys and eliminates the oldest one there; the main system does it
// by dropping a row and a column of its factor.
TEST(LinearSystem, MarginalisingTheOldestKeyMatchesTheSchurComplement)
{
    const Problem p = random_problem(11, 20, 40);
    auto          main   = std::make_unique<Main>();
    auto          update = std::make_unique<Update>();
    for (const Block& b : p.blocks) {
        fill(*update, b, p.keys);
        main->merge_refactor(*update, 1.0);
    }
    // Column 0 is the one that remove_oldest() takes out, so its key has to be read beforehand.
    const Key oldest = main->matrix[0].key;
    main->remove_oldest();
    ASSERT_EQ(main->matrix.count, 19u);
    ASSERT_EQ(main->matrix.rows, 19u);
    EXPECT_FALSE(main->matrix.contains_key(oldest));
    ASSERT_TRUE(main->solve());

    // Schur complement of the information matrix on the equilibrated
    // columns; columns in the order of the main system.
    std::ostringstream in;
    in.precision(17);
    in << describe(p);
    in << main->matrix.count + 1 << " ";
    // Appended after the problem text: the number of columns, 20, then the index of the removed
    // key, then those of the remaining 19 in main-system order. The removed key must come first
    // because the script eliminates column 0.
    int oldest_index = -1;
    for (size_t k = 0; k < p.keys.size(); ++k)
        if (p.keys[k] == oldest)
            oldest_index = static_cast<int>(k);
    in << oldest_index << " ";
    for (uint64_t j = 0; j < main->matrix.count; ++j)
        for (size_t k = 0; k < p.keys.size(); ++k)
            if (p.keys[k] == main->matrix[static_cast<int64_t>(j)].key)
                in << k << " ";
    // The loop over blocks() has to finish before m is read, since both take their tokens from the
    // same iterator. S and e are computed on scaled columns; dividing by d, or multiplying by it
    // for the matrix, returns to the original units.
    const char* script = R"(
rows = []; rhs = []
for ks, block in blocks():
    for row, y in block:
        rows.append(row); rhs.append(y)
m = int(next(tok)); order = [int(next(tok)) for _ in range(m)]
A = np.array(rows)[:, order]; b = np.array(rhs)
D = np.linalg.norm(A, axis=0); B = A / D
L = B.T @ B; eta = B.T @ b
S = L[1:, 1:] - np.outer(L[1:, 0], L[0, 1:]) / L[0, 0]
e = eta[1:] - L[1:, 0] * eta[0] / L[0, 0]
y = np.linalg.solve(S, e); C = np.linalg.inv(S)
d = D[1:]
print(' '.join(repr(float(v)) for v in y / d))
print(' '.join(repr(float(v)) for v in np.sqrt(np.diag(C)) / d))
print(' '.join(repr(float(v)) for v in (S * np.outer(d, d)).ravel()))
)";
    bool                      ok;
    const std::vector<double> ref = navmath_test::numbers(navmath_test::run_python(std::string(kReadProblem) + script, in.str(), ok));
    ASSERT_TRUE(ok);
    const size_t n = main->matrix.count;
    // 19 values, 19 standard deviations and a 19 by 19 matrix stored row by row, 399 numbers in
    // all.
    ASSERT_EQ(ref.size(), 2 * n + n * n);
    // The products are compared, not the factors, because the rows of a triangular factor may
    // change sign without changing R^T R.
    std::vector<double> info(n * n, 0.0);  // R^T R of what is left
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            for (size_t r = 0; r < n; ++r)
                info[i * n + j] += main->matrix[static_cast<int64_t>(i)].data[r] * main->matrix[static_cast<int64_t>(j)].data[r];
    for (size_t k = 0; k < n; ++k) {
        // Position k is enough here, as the reference was asked for in the column order of the
        // main system.
        const Value& v = main->solution[static_cast<int64_t>(k)];
        EXPECT_NEAR(v.value, ref[k], 1e-10 * std::max(std::fabs(ref[k]), ref[n + k])) << k;
        EXPECT_NEAR(v.sigma, ref[n + k], 1e-10 * ref[n + k]) << k;
        for (size_t j = 0; j < n; ++j) {
            const double s = ref[2 * n + k * n + j];
            // The size of an entry is judged by its two diagonal elements, so entries near zero
            // and columns of very different scale get a fair tolerance.
            const double scale = std::sqrt(ref[2 * n + k * n + k] * ref[2 * n + j * n + j]);
            EXPECT_NEAR(info[k * n + j], s, 1e-10 * scale) << k << " " << j;
        }
    }
}

// Fills the main system from a random problem, square and factored.
std::unique_ptr<Main> random_main(uint64_t seed, int keys, std::vector<Key>* key_list = nullptr)
{
    const Problem p      = random_problem(seed, keys, keys + 8);
    auto          main   = std::make_unique<Main>();
    auto          update = std::make_unique<Update>();
    for (const Block& b : p.blocks) {
        fill(*update, b, p.keys);
        main->merge_refactor(*update, 1.0);
    }
    if (key_list)
        *key_list = p.keys;
    return main;
}

// The bytes of the whole object are compared, so flags, stored solution and feedback are covered
// as well as the matrix. Peeking must come first, since the merge changes the system that both
// work from.
TEST(LinearSystem, PeekLeavesTheSystemBitIdenticalAndReturnsWhatTheMergeReturns)
{
    const struct
    {
        int  existing;  // keys of the update already in the main system
        bool new_key;
        int  rows;
        double w;
    } cases[] = {{3, false, 3, 1.0}, {5, true, 4, 0.5}, {1, true, 16, 2.0}, {0, true, 2, 1.0}};
    for (const auto& c : cases) {
        std::vector<Key> keys;
        auto             main = random_main(21, 30, &keys);
        // Puts a stored solution and a set solved flag into the snapshot, so that a peek which
        // dropped them would be noticed.
        main->solve();
        std::mt19937_64                  rng(c.rows);
        std::normal_distribution<double> gauss;
        auto                             update = std::make_unique<Update>();
        update->resize_rows(static_cast<uint64_t>(c.rows));
        for (int k = 0; k < c.existing; ++k)
            update->matrix.push_back_key(main->matrix[static_cast<int64_t>(29 - 5 * k)].key);
        if (c.new_key)
            update->matrix.push_back_key(Key(KeyType::Heading, 999, 0));
        for (uint64_t j = 0; j < update->matrix.count; ++j)
            for (int r = 0; r < c.rows; ++r)
                update->matrix[static_cast<int64_t>(j)].data[r] = gauss(rng);
        for (int r = 0; r < c.rows; ++r)
            update->rhs.data[r] = gauss(rng);

        std::vector<unsigned char> before(sizeof(Main));
        std::memcpy(before.data(), main.get(), sizeof(Main));
        const vec<double, 16> peeked = main->peek_merge_refactor(*update, c.w);
        EXPECT_EQ(std::memcmp(before.data(), main.get(), sizeof(Main)), 0) << c.rows;
        const vec<double, 16> merged = main->merge_refactor(*update, c.w);
        // A comparison of bytes is stricter than ==, which would accept 0 for -0.
        EXPECT_EQ(std::memcmp(&peeked, &merged, sizeof peeked), 0) << c.rows;
        // Refused updates return zeros from both calls, and would pass the comparison above
        // without testing anything.
        EXPECT_NE(squared_norm(merged), 0.0);
    }
}

// Cases small enough to work out by hand, in independent steps except that the factored q is used
// again at the end.
TEST(LinearSystem, SmallSystems)
{
    // Quadratic through (-1, 1), (0, 2), (1, 1); the last pivot is below 1.
    LinearSystem<3, 3> q;
    q.resize_rows(3);
    for (int k = 0; k < 3; ++k)
        q.matrix.push_back_key(Key(KeyType::Generic, 0, static_cast<uint16_t>(k)));
    const double xs[] = {-1, 0, 1}, ys[] = {1, 2, 1};
    for (int r = 0; r < 3; ++r) {
        q.matrix[0].data[r] = 1;
        q.matrix[1].data[r] = xs[r];
        q.matrix[2].data[r] = xs[r] * xs[r];
        q.rhs.data[r]       = ys[r];
    }
    ASSERT_TRUE(q.solve());
    // The x^2 column is (1, 0, 1). Without its mean 2/3 it is (1/3, -2/3, 1/3), already orthogonal
    // to the x column, and its length is sqrt(6/9). The sign of a pivot is free, hence fabs.
    EXPECT_NEAR(std::fabs(q.matrix[2].data[2]), std::sqrt(2.0 / 3), 1e-15);
    EXPECT_NEAR(q.solution[0].value, 2, 1e-14);
    EXPECT_NEAR(q.solution[1].value, 0, 1e-14);
    EXPECT_NEAR(q.solution[2].value, -1, 1e-14);
    // A second solve without a change keeps the stored solution.
    q.rhs.data[0] = 100;
    ASSERT_TRUE(q.solve());
    EXPECT_NEAR(q.solution[0].value, 2, 1e-14);

    // More columns than rows: false, the solution untouched.
    Main m;
    m.matrix.rows = 2;
    m.rhs.size    = 2;
    for (int k = 0; k < 3; ++k)
        m.matrix.push_back_key(generic(k));
    // A marker that shows whether a failed solve() touched the solution.
    m.solution.push_back(Value(7, 1, generic(7), true));
    EXPECT_FALSE(m.solve());
    ASSERT_EQ(m.solution.count, 1u);
    EXPECT_EQ(m.solution[0].value, 7);

    // An exact zero pivot: false, the solution emptied.
    m.resize_rows(3);
    // Column 1 gets no entry, so there are now enough rows but the middle pivot is zero.
    m.matrix[0].data[0] = 1;
    m.matrix[2].data[2] = 1;
    EXPECT_FALSE(m.solve());
    EXPECT_EQ(m.solution.count, 0u);
    EXPECT_FALSE(m.solved);

    // Zero below the pivot: the pivot keeps its value; 0 becomes -0.
    LinearSystem<3, 3> z;
    z.resize_rows(2);
    z.matrix.push_back_key(generic(0));
    z.matrix.push_back_key(generic(1));
    z.matrix[0].data[0] = -3;
    z.matrix[1].data[0] = 5;
    z.refactor();
    EXPECT_EQ(z.matrix[0].data[0], -3);
    EXPECT_EQ(z.matrix[1].data[1], 0);
    // The sign bit has to be read, because -0 == 0 and the comparison before it cannot tell them
    // apart.
    EXPECT_TRUE(std::signbit(z.matrix[1].data[1]));

    // Prior: a non-positive sigma adds no column and leaves its row zero.
    Values<3> values;
    values.push_back(Value(1, 0.5, generic(0), true));
    values.push_back(Value(2, 0, generic(1), true));
    values.push_back(Value(3, 2, generic(2), true));
    // Value i gives row i with 1 / sigma in its column and value / sigma on the right: 1 / 0.5 = 2
    // and 3 / 2 = 1.5. The skipped value still takes row 1, so the third one sits in column 1 but
    // row 2.
    const LinearSystem<3, 3> prior(values);
    ASSERT_EQ(prior.matrix.count, 2u);
    EXPECT_EQ(prior.matrix.rows, 3u);
    EXPECT_EQ(prior.matrix[0].key, generic(0));
    EXPECT_EQ(prior.matrix[0].data[0], 2);
    EXPECT_EQ(prior.matrix[1].key, generic(2));
    EXPECT_EQ(prior.matrix[1].data[2], 0.5);
    EXPECT_EQ(prior.rhs.data[0], 2);
    EXPECT_EQ(prior.rhs.data[1], 0);
    EXPECT_EQ(prior.rhs.data[2], 1.5);

    // Whitening: (2, 0, -1) halves row 0 and zeroes rows 1 and 2, also a NaN in them.
    Update u;
    u.resize_rows(1);
    u.push_keys(Keys<2>(KeyType::Attitude, 0, 0));
    u.rhs.data[0] = 9;
    u.resize_rows(3);  // rows 1 and 2 come in as zeros
    EXPECT_EQ(u.rhs.data[1], 0);
    EXPECT_EQ(u.matrix[1].data[2], 0);
    for (int r = 0; r < 3; ++r) {
        u.matrix[0].data[r] = 4;
        u.matrix[1].data[r] = r == 2 ? std::numeric_limits<double>::quiet_NaN() : 6;
        u.rhs.data[r]       = r == 1 ? std::numeric_limits<double>::infinity() : 8;
    }
    // Row 0 is divided by 2. The other rows must be set to zero, not multiplied by it, since NaN
    // or infinity times 0 is NaN.
    u.inv_scale_rows(vec<double, 3>{2, 0, -1});
    EXPECT_EQ(u.matrix[0].data[0], 2);
    EXPECT_EQ(u.matrix[1].data[0], 3);
    EXPECT_EQ(u.rhs.data[0], 4);
    for (int r = 1; r < 3; ++r) {
        EXPECT_EQ(u.matrix[0].data[r], 0);
        EXPECT_EQ(u.matrix[1].data[r], 0);
        EXPECT_EQ(u.rhs.data[r], 0);
    }

    // Removing the oldest unknown of a factored 3 x 3 system.
    LinearSystem<3, 3> t = q;
    t.remove_oldest();
    ASSERT_EQ(t.matrix.count, 2u);
    EXPECT_EQ(t.matrix.rows, 2u);
    EXPECT_EQ(t.matrix[0].data[0], q.matrix[1].data[1]);
    EXPECT_EQ(t.matrix[1].data[0], q.matrix[2].data[1]);
    EXPECT_EQ(t.matrix[1].data[1], q.matrix[2].data[2]);
    EXPECT_EQ(t.rhs.data[0], q.rhs.data[1]);
    EXPECT_EQ(t.rhs.data[1], q.rhs.data[2]);
    EXPECT_EQ(t.matrix[0].size, 2);
}

// A square main system: key k observed once, with entry 1 + k and value k.
std::unique_ptr<Main> square_main(int keys)
{
    auto main = std::make_unique<Main>();
    for (int k = 0; k < keys; ++k) {
        Update u;
        u.resize_rows(1);
        u.matrix.push_back_key(generic(k));
        u.matrix[0].data[0] = 1 + k;
        u.rhs.data[0]       = k;
        main->merge_refactor(u, 1.0);
    }
    return main;
}

// Covers the sizes and flags after an accepted merge, then updates that must be turned down as a
// whole, and at last the limit on rows.
TEST(LinearSystem, MergeCasesAndRefusals)
{
    // Three rows on three existing keys of a square 10 x 10 system.
    auto main = square_main(10);
    ASSERT_EQ(main->matrix.rows, 10u);
    Update m;
    m.resize_rows(3);
    for (int k : {7, 2, 4})
        m.matrix.push_back_key(generic(k));
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < 3; ++j)
            m.matrix[j].data[r] = 1 + r + 2 * j;
        m.rhs.data[r] = 1 - r;
    }
    {
        auto copy = std::make_unique<Main>(*main);
        // The pair holds the rows added and the new columns. Appending leaves 10 + 3 rows in place
        // and clears factored; merge_refactor() below also reduces them to 10 again.
        EXPECT_EQ(copy->augment(m, 1.0), (std::pair<uint64_t, uint64_t>(3, 0)));
        EXPECT_EQ(copy->matrix.rows, 13u);
        EXPECT_FALSE(copy->factored);
    }
    const vec<double, 16> r = main->merge_refactor(m, 1.0);
    EXPECT_EQ(main->matrix.rows, 10u);
    EXPECT_EQ(main->rhs.size, 10u);
    EXPECT_EQ(main->matrix[9].size, 10u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(r[i], 0);
    for (int i = 3; i < 16; ++i)
        EXPECT_EQ(r[i], 0);
    EXPECT_TRUE(main->factored);
    EXPECT_FALSE(main->solved);

    // A prior of three new keys into an empty main system returns v / s.
    Values<3> values;
    for (int i = 0; i < 3; ++i)
        values.push_back(Value(1.0 + i, 0.5 * (i + 1), Key(KeyType::Velocity, 3, static_cast<uint16_t>(i)), true));
    auto       empty = std::make_unique<Main>();
    // The residual vector has the row count of the update's type, here 3. All three quotients are
    // 2: 1 / 0.5, 2 / 1 and 3 / 1.5.
    const auto p     = empty->merge_refactor(LinearSystem<3, 3>(values), 1.0);
    EXPECT_EQ(empty->matrix.count, 3u);
    EXPECT_EQ(empty->matrix.rows, 3u);
    EXPECT_EQ(p, (vec<double, 3>{2.0, 2.0, 2.0}));
    Values<1> one;
    one.push_back(Value(4, 2, Key(KeyType::Heading, 3, 0), true));
    EXPECT_EQ(empty->merge_refactor(LinearSystem<1, 1>(one), 1.0), (vec<double, 1>{2.0}));

    // Refused: 63 columns and two new keys; 80 rows; NaN or infinite entries
    // or weight. The system keeps its content and the residuals are zero.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* what;
        int         main_keys;
        int         new_keys;
        double      entry, rhs, w;
    } refusals[] = {
        {"two new keys at 63 columns", 63, 2, 1, 1, 1},
        {"NaN entry", 10, 0, nan, 1, 1},
        {"infinite right-hand side", 10, 1, 1, inf, 1},
        {"NaN weight", 10, 0, 1, 1, nan},
        {"overflowing entry", 10, 0, 1e300, 1, 1e10},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        auto target = square_main(c.main_keys);
        ASSERT_TRUE(target->solve());
        Update u;
        u.resize_rows(2);
        u.matrix.push_back_key(generic(3));
        for (int k = 0; k < c.new_keys; ++k)
            u.matrix.push_back_key(Key(KeyType::Position, 50, static_cast<uint16_t>(k)));
        for (uint64_t j = 0; j < u.matrix.count; ++j)
            u.matrix[static_cast<int64_t>(j)].data[0] = u.matrix[static_cast<int64_t>(j)].data[1] = 1;
        // The bad entry is in the second row, after a good one, so checking and writing row by row
        // would leave a partly merged system.
        u.matrix[0].data[1] = c.entry;
        u.rhs.data[0]       = c.rhs;
        u.rhs.data[1]       = 3;

        std::vector<unsigned char> before(sizeof(Main));
        std::memcpy(before.data(), target.get(), sizeof(Main));
        EXPECT_EQ(target->augment(u, c.w), (std::pair<uint64_t, uint64_t>(0, 0)));
        EXPECT_EQ(target->merge_refactor(u, c.w), (vec<double, 16>()));
        EXPECT_EQ(target->peek_merge_refactor(u, c.w), (vec<double, 16>()));
        const FeedbackKey list[] = {{generic(3), 1.0}};
        const auto        a      = target->adaptive_merge_refactor(u, c.w, 2, 1e9, list, 1, false);
        EXPECT_EQ(a[0], (vec<double, 16>()));
        EXPECT_EQ(a[1], (vec<double, 16>()));
        // A refused update must not count against the listed keys either.
        EXPECT_EQ(target->feedback.count, 0u);
        EXPECT_EQ(std::memcmp(before.data(), target.get(), sizeof(Main)), 0);
        // Still solvable and finite.
        target->solved = false;
        ASSERT_TRUE(target->solve());
        for (uint64_t k = 0; k < target->solution.count; ++k)
            EXPECT_TRUE(std::isfinite(target->solution[static_cast<int64_t>(k)].value));
    }

    // Rows: augments without a merge reach 80 rows; the next is refused.
    auto rows = std::make_unique<Main>();
    Update u16;
    u16.resize_rows(16);
    u16.matrix.push_back_key(generic(0));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows->augment(u16, 1.0).first, 16u);
    EXPECT_EQ(rows->matrix.rows, 80u);
    EXPECT_EQ(rows->augment(u16, 1.0), (std::pair<uint64_t, uint64_t>(0, 0)));
    EXPECT_EQ(rows->matrix.count, 1u);
}

// One row on one key: new keys return their right-hand side, so u is exact.
Update one_row(const Key& key, double rhs)
{
    Update u;
    u.resize_rows(1);
    u.matrix.push_back_key(key);
    u.matrix[0].data[0] = 1;
    u.rhs.data[0]       = rhs;
    return u;
}

// Result element 0 holds the residuals at the given weight and element 1 those after
// down-weighting. The factor recorded for the listed keys comes from the size u of the first.
TEST(LinearSystem, AdaptiveMergeAndFeedback)
{
    const Key a = generic(1), b = generic(2), c = generic(3);
    // Down-weighting: u = 3 with thresholds (k1, k2).
    const struct
    {
        double k1, k2, rhs, after;
    } weights[] = {
        {2, 1e9, 3, 1.5},        // divided by 3 - 2 + 1
        {2, 2.5, 3, 1.0},        // then by 3 - 2.5 + 1
        {5, 1e9, 3, 3.0},        // below the first threshold
        {2, 1e9, 0.5, 0.5},      // u <= 1: nothing
    };
    for (const auto& w : weights) {
        auto       main = std::make_unique<Main>();
        const auto r    = main->adaptive_merge_refactor(one_row(a, w.rhs), 1.0, w.k1, w.k2, {{a, 1.0}}, false);
        EXPECT_DOUBLE_EQ(r[0][0], w.rhs);
        EXPECT_DOUBLE_EQ(r[1][0], w.after);
        ASSERT_EQ(main->feedback.count, 1u);
        // The factor is 1 / u of the undamped residual, here 1/3 whether or not a threshold was
        // passed, and it is limited to 1 for small u.
        EXPECT_DOUBLE_EQ(main->feedback[0].factor, w.rhs > 1 ? 1 / w.rhs : 1.0);
        EXPECT_EQ(main->matrix.count, 1u);
    }

    // Look only: nothing recorded, nothing merged.
    {
        auto       main = square_main(4);
        std::vector<unsigned char> before(sizeof(Main));
        std::memcpy(before.data(), main.get(), sizeof(Main));
        // Key a has the estimate 1/2 with deviation 1/2, so the row misses by 29.5 and its
        // residual is 29.5 / sqrt(1.25), about 26.4. That is far above the threshold 2, and the
        // second result must shrink.
        const auto r = main->adaptive_merge_refactor(one_row(a, 30), 1.0, 2, 1e9, {{a, 1.0}}, true);
        EXPECT_NE(r[1][0], 0);
        EXPECT_LT(std::fabs(r[1][0]), std::fabs(r[0][0]));
        EXPECT_EQ(std::memcmp(before.data(), main.get(), sizeof(Main)), 0);
        // An update without rows: zeros, nothing changes.
        Update empty;
        const auto z = main->adaptive_merge_refactor(empty, 1.0, 2, 1e9, {{a, 1.0}}, false);
        EXPECT_EQ(z[0], (vec<double, 16>()));
        EXPECT_EQ(std::memcmp(before.data(), main.get(), sizeof(Main)), 0);
    }

    // Geometric mean of the factors: 0.25 (u = 4) then 1 (u <= 1) give 0.5.
    {
        auto main = std::make_unique<Main>();
        // Feedback goes to b although the row is on a: the listed keys need not occur in the
        // update.
        main->adaptive_merge_refactor(one_row(a, 4), 1.0, 1e9, 1e9, {{b, 1.0}}, false);
        // The same row again: a residual of zero.
        main->adaptive_merge_refactor(one_row(a, 4), 1.0, 1e9, 1e9, {{b, 1.0}}, false);
        ASSERT_EQ(main->feedback.count, 1u);
        EXPECT_EQ(main->feedback[0].count, 2u);
        // sqrt(0.25 * 1) = 0.5, with the count telling how many factors went in.
        EXPECT_DOUBLE_EQ(main->feedback[0].factor, 0.5);
        // Exponent 2 with u = 4 reports 1/16.
        main->feedback.clear();
        // Key c is still new to the main system, so its residual is the full right-hand side 4.
        // The list was cleared before, so entry 0 belongs to c.
        main->adaptive_merge_refactor(one_row(c, 4), 1.0, 1e9, 1e9, {{c, 2.0}}, false);
        EXPECT_DOUBLE_EQ(main->feedback[0].factor, 1.0 / 16);
    }

    // Resolution: reported in ring order, the smallest factor's key first,
    // pivot rows scaled; an entry whose key has no column is dropped.
    {
        std::vector<Key> keys;
        auto             main = random_main(31, 6, &keys);
        const Key        ka   = main->matrix[4].key;
        const Key        kb   = main->matrix[2].key;
        const Key        ghost(KeyType::PressureBias, 77, 0);
        auto             reference = std::make_unique<Main>(*main);
        // The entries are written directly to fix the factors. The ghost has the smallest one but
        // no column, so it must not take the front place from kb.
        for (const auto& e : {std::pair<Key, double>(ka, 0.5), {ghost, 0.1}, {kb, 0.25}}) {
            Main::FeedbackEntry entry;
            entry.key    = e.first;
            entry.count  = 1;
            entry.factor = e.second;
            main->feedback.push_back(entry);
        }
        const Values<64> report = main->record_and_resolve_feedback();
        ASSERT_EQ(report.count, 2u);
        EXPECT_EQ(report[0].key, ka);
        EXPECT_EQ(report[0].value, 0.5);
        EXPECT_EQ(report[0].sigma, 0);
        EXPECT_TRUE(report[0].valid);
        EXPECT_EQ(report[1].key, kb);
        EXPECT_EQ(main->feedback.count, 0u);
        EXPECT_EQ(main->matrix[0].key, kb);
        EXPECT_EQ(main->matrix[1].key, ka);

        const Key order[] = {kb, ka};
        reference->matrix.partition_to_front(order, 2);
        // Moving columns breaks the triangular form, so the flag is cleared before the reference
        // is factored again.
        reference->factored = false;
        reference->refactor();
        for (uint64_t j = 0; j < main->matrix.count; ++j) {
            EXPECT_EQ(main->matrix[static_cast<int64_t>(j)].key, reference->matrix[static_cast<int64_t>(j)].key);
            for (uint64_t r = 0; r < main->matrix.rows; ++r) {
                const double f = r == 0 ? 0.25 : r == 1 ? 0.5 : 1.0;
                // Exact equality is possible because 0.25 and 0.5 are powers of two, so scaling by
                // them does not round.
                EXPECT_EQ(main->matrix[static_cast<int64_t>(j)].data[r], reference->matrix[static_cast<int64_t>(j)].data[r] * f);
            }
        }
        // Less information: wider uncertainty for the scaled keys only.
        ASSERT_TRUE(main->solve());
        ASSERT_TRUE(reference->solve());
        // Scaling rows 0 and 1 by 0.25 and 0.5 multiplies columns 0 and 1 of the inverse factor by
        // 4 and 2. The deviation of kb, in column 0, can grow up to four times and that of ka up
        // to twice. Later unknowns have zeros in those columns of the inverse and keep theirs,
        // which is why the weakened keys are moved to the front.
        EXPECT_GT(main->solution.at_key(kb).sigma, 2 * reference->solution.at_key(kb).sigma);
        EXPECT_GT(main->solution.at_key(ka).sigma, reference->solution.at_key(ka).sigma);
    }
}

}  // namespace

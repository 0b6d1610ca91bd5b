// Keyed square-root information system: a keyed matrix A and right-hand side
// b standing for the cost |A x - b|^2, brought to upper-triangular form by
// Householder reflections. Small whitened systems are merged into the main
// system by key; the rows not needed as pivot rows carry the post-update
// residuals. Fixed capacity, in place, no heap storage.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "simulations/navmath/keyed.h"

namespace Optimization {

// Reflection that zeroes rows start..end-1 of a column into its pivot row.
// Only the tail entries of rows start..end-1 are meaningful.
template<unsigned N>
struct Householder
{
    double  beta = 0;
    double  head = 0;
    double  tail[N];  // at the rows' own numbers
    int64_t start    = 0;
    int64_t end      = 0;
    double  norm     = 0;
    bool    identity = true;

    Householder(const KeyedColumn<N>& column, double pivot, int64_t start_, int64_t end_)
        : Householder(column.data, pivot, start_, end_)
    {
    }

    // c[i] is the column's entry of row i, read for rows start..end-1.
    Householder(const double* c, double pivot, int64_t start_, int64_t end_) : start(start_), end(end_)
    {
        double s = 0;
        for (int64_t i = start; i < end; ++i)
            s += c[i] * c[i];
        norm = std::sqrt(pivot * pivot + s);
        if (start >= end || !(s > 0))
            return;
        for (int64_t i = start; i < end; ++i)
            tail[i] = c[i];
        // The reflected pivot keeps the sign of the pivot; no cancellation.
        head = pivot > 0 ? pivot - norm : pivot + norm;
        if (head * head + s > 0) {
            beta     = 2 / (head * head + s);
            identity = false;
        }
    }

    // pivot: the entry of the pivot row; x[i]: the entry of row i.
    void apply(double& pivot, double* x) const
    {
        if (identity)
            return;
        double s = 0;
        for (int64_t i = start; i < end; ++i)
            s += tail[i] * x[i];
        const double t = beta * (head * pivot + s);
        pivot -= t * head;
        for (int64_t i = start; i < end; ++i)
            x[i] -= t * tail[i];
    }
};

// Per-update choice of which keys report a down-weighting factor, and with
// which exponent of the root-mean-square residual.
struct FeedbackKey
{
    Key    key;
    double exponent = 1;
};

template<unsigned N, unsigned M>
class LinearSystem
{
public:
    struct FeedbackEntry
    {
        Key      key;
        uint64_t count  = 0;  // factors averaged so far
        double   factor = 1;  // their geometric mean
    };

    KeyedMatrix<N, M>            matrix;
    KeyedColumn<N>               rhs;
    Values<M>                    solution;
    RingBuffer<FeedbackEntry, M> feedback;
    bool                         factored = false;
    bool                         solved   = false;

    LinearSystem() = default;

    // The whitened statement that unknown i equals values[i].value with
    // standard deviation values[i].sigma; a non-positive sigma adds nothing.
    explicit LinearSystem(const Values<M>& values)
    {
        static_assert(N >= M, "a prior needs a row per value");
        matrix.rows = values.count;
        rhs.size    = static_cast<uint8_t>(values.count);
        for (uint64_t i = 0; i < values.count; ++i) {
            const Value& v = values[static_cast<int64_t>(i)];
            if (!(v.sigma > 0))
                continue;
            matrix.push_back_key(v.key);
            if (KeyedColumn<N>* c = matrix.find(v.key)) {
                c->data[i]  = 1 / v.sigma;
                rhs.data[i] = v.value / v.sigma;
            }
        }
    }

    // No columns, no rows; solution, feedback and the flags stay.
    void clear()
    {
        matrix.clear();
        matrix.rows = 0;
        rhs.key     = Key();
        rhs.size    = 0;
    }

    // Rows in use, at most N; rows that come into use are zero.
    void resize_rows(uint64_t n)
    {
        n = std::min<uint64_t>(n, N);
        auto grow = [n](KeyedColumn<N>& c) {
            for (uint64_t i = c.size; i < n; ++i)
                c.data[i] = 0;
            c.size = static_cast<uint8_t>(n);
        };
        grow(rhs);
        for (uint64_t j = 0; j < matrix.count; ++j)
            grow(matrix[static_cast<int64_t>(j)]);
        matrix.rows = n;
    }

    // One column per key, in set order, while there is room.
    template<uint64_t K>
    void push_keys(const Keys<K>& keys)
    {
        for (uint64_t i = 0; i < keys.count; ++i)
            if (matrix.count < M)
                matrix.push_back_key(keys[static_cast<int64_t>(i)]);
    }

    // Whitening of rows 0..K-1; a row whose sigma is not positive (or NaN)
    // becomes a zero row.
    template<unsigned K>
    void inv_scale_rows(const vec<double, K>& sigmas)
    {
        const uint64_t rows = std::min<uint64_t>(K, matrix.rows);
        for (uint64_t i = 0; i < rows; ++i) {
            const double f = sigmas[i] > 0 ? 1 / sigmas[i] : 0;
            // Multiplying would keep a NaN or infinite entry of a dropped row.
            auto scale = [f, i](double& x) { x = f == 0 ? 0.0 : x * f; };
            scale(rhs.data[i]);
            for (uint64_t j = 0; j < matrix.count; ++j)
                scale(matrix[static_cast<int64_t>(j)].data[i]);
        }
    }

    // Upper-triangular form in column order (no column pivoting).
    void refactor()
    {
        if (factored)
            return;
        solved = false;
        double*        col[M];
        const uint64_t n = column_pointers(col);
        for (uint64_t d = 0; d < n && d < matrix.rows; ++d) {
            KeyedColumn<N>& c = matrix[static_cast<int64_t>(d)];
            Householder<N>  h(c.data, c.data[d], static_cast<int64_t>(d + 1), c.size);
            if (!h.identity) {
                h.apply(rhs.data[d], rhs.data);
                for (uint64_t j = d; j < n; ++j)
                    h.apply(col[j][d], col[j]);
            }
            for (uint64_t i = d + 1; i < matrix.rows; ++i)
                c.data[i] = 0;
            c.data[d] = c.data[d] > 0 ? h.norm : -h.norm;
        }
        factored = true;
    }

    // Least-squares solution with the marginal standard deviations, one
    // value per column in column order. False with more columns than rows
    // (nothing changes) or an exactly zero pivot (solution left empty).
    bool solve()
    {
        const uint64_t n = matrix.count;
        if (n > matrix.rows)
            return false;
        if (!factored)
            refactor();
        else if (solved)
            return true;
        solved = false;
        solution.clear();

        const double* col[M];
        column_pointers(col);
        double x[M];
        double var[M];
        double u[M];
        double acc[M];
        for (uint64_t k = n; k-- > 0;) {
            if (col[k][k] == 0)
                return false;
            double s = 0;
            for (uint64_t j = k + 1; j < n; ++j)
                s += col[j][k] * x[j];
            x[k]   = (rhs.data[k] - s) / col[k][k];
            var[k] = 0;
        }
        // Column j of R^-1 by back substitution; the variances are the
        // squared row norms of R^-1. The sums are gathered column by column
        // of R (contiguous, independent per row) rather than along rows.
        for (uint64_t j = 0; j < n; ++j) {
            for (uint64_t k = 0; k < j; ++k)
                acc[k] = 0;
            u[j] = 1 / col[j][j];
            for (uint64_t l = j; l > 0; --l) {
                const double  ul = u[l];
                const double* c  = col[l];
                // Unrolled so that the compiler pairs the independent rows.
                uint64_t k = 0;
                for (; k + 4 <= l; k += 4) {
                    acc[k] += c[k] * ul;
                    acc[k + 1] += c[k + 1] * ul;
                    acc[k + 2] += c[k + 2] * ul;
                    acc[k + 3] += c[k + 3] * ul;
                }
                for (; k < l; ++k)
                    acc[k] += c[k] * ul;
                u[l - 1] = -acc[l - 1] / col[l - 1][l - 1];
            }
            for (uint64_t k = 0; k <= j; ++k)
                var[k] += u[k] * u[k];
        }
        for (uint64_t k = 0; k < n; ++k)
            solution.push_back(Value(x[k], std::sqrt(var[k]), matrix[static_cast<int64_t>(k)].key, true));
        solved = true;
        return true;
    }

    // Marginalises the oldest unknown: with the system triangular, dropping
    // row 0 and column 0 leaves the square-root information of the rest.
    void remove_oldest()
    {
        if (matrix.count == 0)
            return;
        refactor();
        matrix.pop_front();
        auto shift = [](KeyedColumn<N>& c) {
            if (c.size < 2) {
                c.size = 0;
                return;
            }
            std::rotate(c.data, c.data + 1, c.data + c.size);
            --c.size;
        };
        for (uint64_t j = 0; j < matrix.count; ++j)
            shift(matrix[static_cast<int64_t>(j)]);
        shift(rhs);
        if (matrix.rows > 0)
            --matrix.rows;
        // The stored solution still holds the removed unknown.
        solved = false;
    }

    // Appends m's rows (times w) below the rows in use, matching columns by
    // key and adding columns for new keys. (0, 0) and no change when the
    // keys or rows would not fit, or an entry is not finite.
    template<unsigned N2, unsigned M2>
    std::pair<uint64_t, uint64_t> augment(const LinearSystem<N2, M2>& m, double w)
    {
        Plan<M2> plan;
        if (!make_plan(m, w, plan))
            return {0, 0};
        append_block(m, w, plan);
        return {m.matrix.rows, plan.new_keys};
    }

    // Merges m (times w) and re-triangularises the affected columns; returns
    // m's rows after the update: the whitened post-update residuals, or, for
    // rows that became pivot rows of new keys, their right-hand sides. A
    // refused merge changes nothing and returns zeros.
    template<unsigned N2, unsigned M2>
    vec<double, N2> merge_refactor(const LinearSystem<N2, M2>& m, double w)
    {
        bool accepted;
        return merge(m, w, false, accepted);
    }

    // What merge_refactor (m, w) would return; the system stays as it was
    // (apart from being factored). The appended rows live on the stack.
    template<unsigned N2, unsigned M2>
    vec<double, N2> peek_merge_refactor(const LinearSystem<N2, M2>& m, double w)
    {
        bool accepted;
        return merge(m, w, true, accepted);
    }

    // Looks first, down-weights an update whose root-mean-square whitened
    // residual u exceeds the thresholds, records u^-exponent for the listed
    // keys and merges (unless look_only). Returns (before, after).
    template<unsigned N2, unsigned M2>
    std::array<vec<double, N2>, 2> adaptive_merge_refactor(const LinearSystem<N2, M2>& m, double w, double k1,
                                                           double k2, const FeedbackKey* list, uint64_t list_size,
                                                           bool look_only)
    {
        std::array<vec<double, N2>, 2> out{};
        if (m.matrix.rows == 0)
            return out;
        bool accepted;
        out[0] = merge(m, w, true, accepted);
        // A refused update has no residuals to judge it by.
        if (!accepted)
            return out;
        const double u  = std::sqrt(squared_norm(out[0])) / std::sqrt(static_cast<double>(m.matrix.rows));
        double       w2 = w;
        if (u > 1) {
            if (u > k1)
                w2 = w2 / (u - k1 + 1);
            if (u > k2)
                w2 = w2 / (u - k2 + 1);
        }
        if (look_only) {
            out[1] = merge(m, w2, true, accepted);
            return out;
        }
        for (uint64_t i = 0; i < list_size; ++i)
            record_feedback(list[i].key, u > 1 ? std::pow((1 + u) - 1, -list[i].exponent) : 1.0);
        out[1] = merge(m, w2, false, accepted);
        return out;
    }

    template<unsigned N2, unsigned M2>
    std::array<vec<double, N2>, 2> adaptive_merge_refactor(const LinearSystem<N2, M2>& m, double w, double k1,
                                                           double k2, std::initializer_list<FeedbackKey> list,
                                                           bool look_only)
    {
        return adaptive_merge_refactor(m, w, k1, k2, list.begin(), list.size(), look_only);
    }

    // Scales the information of every key with feedback by its factor: the
    // keys move to the front (smallest factor first), the system is
    // re-triangularised and their pivot rows are scaled. Entries whose key
    // has no column are dropped; the ring is emptied.
    void resolve_feedback()
    {
        Key      keys[M];
        double   factors[M];
        uint64_t k = 0;
        for (uint64_t i = 0; i < feedback.count; ++i) {
            const FeedbackEntry& e = feedback[static_cast<int64_t>(i)];
            if (!matrix.contains_key(e.key))
                continue;
            // Insertion by factor, ascending; ring order among equals.
            uint64_t p = k++;
            for (; p > 0 && factors[p - 1] > e.factor; --p) {
                keys[p]    = keys[p - 1];
                factors[p] = factors[p - 1];
            }
            keys[p]    = e.key;
            factors[p] = e.factor;
        }
        matrix.partition_to_front(keys, k);
        factored = false;
        refactor();
        const uint64_t scaled = std::min<uint64_t>(std::min<uint64_t>(k, matrix.rows), N);
        for (uint64_t j = 0; j < scaled; ++j) {
            rhs.data[j] *= factors[j];
            for (uint64_t c = 0; c < matrix.count; ++c)
                matrix[static_cast<int64_t>(c)].data[j] *= factors[j];
        }
        feedback.clear();
    }

    // The factors in ring order (value = factor, sigma 0), then resolved.
    Values<M> record_and_resolve_feedback()
    {
        Values<M> report;
        for (uint64_t i = 0; i < feedback.count; ++i) {
            const FeedbackEntry& e = feedback[static_cast<int64_t>(i)];
            if (matrix.contains_key(e.key))
                report.push_back(Value(e.factor, 0, e.key, true));
        }
        resolve_feedback();
        return report;
    }

private:
    template<unsigned, unsigned>
    friend class LinearSystem;

    // Where each column of an update goes.
    template<unsigned M2>
    struct Plan
    {
        uint64_t position[M2];  // main column of each of m's columns
        Key      new_key[M2];
        uint64_t new_keys = 0;
        uint64_t first    = 0;  // first affected main column
        bool     affected = false;
    };

    template<class P>
    uint64_t column_pointers(P* col)
    {
        for (uint64_t j = 0; j < matrix.count; ++j)
            col[j] = matrix[static_cast<int64_t>(j)].data;
        return matrix.count;
    }

    template<unsigned N2, unsigned M2>
    bool make_plan(const LinearSystem<N2, M2>& m, double w, Plan<M2>& plan) const
    {
        const uint64_t n  = matrix.count;
        const uint64_t mr = m.matrix.rows;
        if (mr > N2 || matrix.rows + mr > N)
            return false;
        uint64_t packed[M];
        for (uint64_t j = 0; j < n; ++j)
            packed[j] = matrix[static_cast<int64_t>(j)].key.packed();
        // A NaN or infinite entry would stay in the main system for good.
        double energy = w * w;
        for (uint64_t i = 0; i < m.matrix.count; ++i) {
            const KeyedColumn<N2>& c = m.matrix[static_cast<int64_t>(i)];
            const uint64_t         p = c.key.packed();
            uint64_t               j = 0;
            while (j < n && packed[j] != p)
                ++j;
            if (j == n) {
                j                          = n + plan.new_keys;
                plan.new_key[plan.new_keys++] = c.key;
            }
            plan.position[i] = j;
            if (!plan.affected || j < plan.first)
                plan.first = j;
            plan.affected = true;
            for (uint64_t r = 0; r < mr; ++r)
                energy += (w * c.data[r]) * (w * c.data[r]);
        }
        for (uint64_t r = 0; r < mr; ++r)
            energy += (w * m.rhs.data[r]) * (w * m.rhs.data[r]);
        return n + plan.new_keys <= M && std::isfinite(energy);
    }

    // Writes rows r0.. of the columns (block[j][row]) and of the right-hand
    // side: zeros, then m's entries times w in the columns they map to.
    template<unsigned N2, unsigned M2>
    static void write_block(const LinearSystem<N2, M2>& m, double w, const Plan<M2>& plan, double* const* block,
                            double* rhs_block, uint64_t columns, uint64_t r0)
    {
        const uint64_t r1 = r0 + m.matrix.rows;
        for (uint64_t j = 0; j < columns; ++j)
            std::fill(block[j] + r0, block[j] + r1, 0.0);
        for (uint64_t i = 0; i < m.matrix.count; ++i) {
            const KeyedColumn<N2>& c = m.matrix[static_cast<int64_t>(i)];
            double*                d = block[plan.position[i]];
            for (uint64_t r = 0; r < m.matrix.rows; ++r)
                d[r0 + r] = c.data[r] * w;
        }
        for (uint64_t r = 0; r < m.matrix.rows; ++r)
            rhs_block[r0 + r] = m.rhs.data[r] * w;
    }

    template<unsigned N2, unsigned M2>
    void append_block(const LinearSystem<N2, M2>& m, double w, const Plan<M2>& plan)
    {
        const uint64_t r0 = matrix.rows;
        const uint64_t r1 = r0 + m.matrix.rows;
        matrix.rows       = r1;
        for (uint64_t j = 0; j < matrix.count; ++j)
            matrix[static_cast<int64_t>(j)].size = static_cast<uint8_t>(r1);
        rhs.size = static_cast<uint8_t>(r1);
        for (uint64_t k = 0; k < plan.new_keys; ++k)
            matrix.push_back_key(plan.new_key[k]);
        double*        col[M];
        const uint64_t n = column_pointers(col);
        write_block(m, w, plan, col, rhs.data, n, r0);
        factored = false;
    }

    // Re-triangularises columns first.. over the old pivot rows (top, rows
    // below r0) and the appended rows r0..r1-1 (block). Old pivot rows are
    // written only with write_top: a look leaves them, since every later
    // reflector reads only its own pivot row and the appended rows.
    static void eliminate(double* const* top, double* const* block, double* rhs_top, double* rhs_block,
                          uint64_t columns, uint64_t first, uint64_t r0, uint64_t r1, bool write_top)
    {
        for (uint64_t g = first; g < columns && g < r1; ++g) {
            const uint64_t start = g < r0 ? r0 : g + 1;
            if (start >= r1)
                continue;
            const Householder<N> h(block[g], g < r0 ? top[g][g] : block[g][g], static_cast<int64_t>(start),
                                   static_cast<int64_t>(r1));
            if (h.identity) {
            } else if (g >= r0) {  // the pivot row is an appended row
                h.apply(rhs_block[g], rhs_block);
                for (uint64_t j = g; j < columns; ++j)
                    h.apply(block[j][g], block[j]);
            } else if (write_top) {
                h.apply(rhs_top[g], rhs_block);
                for (uint64_t j = g; j < columns; ++j)
                    h.apply(top[j][g], block[j]);
            } else {
                double pivot = rhs_top[g];
                h.apply(pivot, rhs_block);
                for (uint64_t j = g; j < columns; ++j) {
                    pivot = top[j][g];
                    h.apply(pivot, block[j]);
                }
            }
            // Rows between the pivot and r0 are zero already.
            std::fill(block[g] + std::max(g + 1, r0), block[g] + r1, 0.0);
        }
    }

    // Merges m, or with look only computes the same residuals with the
    // appended rows kept on the stack and the system left as it was.
    template<unsigned N2, unsigned M2>
    vec<double, N2> merge(const LinearSystem<N2, M2>& m, double w, bool look, bool& accepted)
    {
        vec<double, N2> residuals;
        refactor();
        const uint64_t r0 = matrix.rows;
        Plan<M2>       plan;
        accepted = make_plan(m, w, plan);
        if (!accepted)
            return residuals;
        const uint64_t r1      = r0 + m.matrix.rows;
        const uint64_t columns = matrix.count + plan.new_keys;
        double         block_rows[M][N];
        double         rhs_rows[N];
        double         zeros[N] = {};
        double*        top[M]   = {};
        double*        block[M] = {};
        double*        rhs_block = rhs.data;
        if (look) {
            // By row number; new columns are zero above the appended rows.
            column_pointers(top);
            for (uint64_t j = 0; j < columns; ++j) {
                if (j >= matrix.count)
                    top[j] = zeros;
                block[j] = block_rows[j];
            }
            rhs_block = rhs_rows;
            write_block(m, w, plan, block, rhs_rows, columns, r0);
        } else {
            append_block(m, w, plan);
            column_pointers(top);
            std::copy(top, top + columns, block);
        }
        if (plan.affected)
            eliminate(top, block, rhs.data, rhs_block, columns, plan.first, r0, r1, !look);
        for (uint64_t r = 0; r < m.matrix.rows; ++r)
            residuals[r] = rhs_block[r0 + r];
        if (look)
            return residuals;
        // Rows beyond the column count hold only residuals.
        if (matrix.rows > columns) {
            const uint64_t e      = matrix.rows - columns;
            auto           shrink = [e](KeyedColumn<N>& c) { c.size = c.size < e ? 0 : static_cast<uint8_t>(c.size - e); };
            for (uint64_t j = 0; j < columns; ++j)
                shrink(matrix[static_cast<int64_t>(j)]);
            shrink(rhs);
            matrix.rows -= e;
        }
        factored = true;
        solved   = false;
        return residuals;
    }

    void record_feedback(const Key& key, double f)
    {
        const uint64_t packed = key.packed();
        for (uint64_t i = 0; i < feedback.count; ++i) {
            FeedbackEntry& e = feedback[static_cast<int64_t>(i)];
            if (e.key.packed() != packed)
                continue;
            const double n = static_cast<double>(e.count);
            e.factor       = std::pow(e.factor, n / (n + 1)) * std::pow(f, 1 / (n + 1));
            ++e.count;
            return;
        }
        FeedbackEntry e;
        e.key    = key;
        e.count  = 1;
        e.factor = f;
        feedback.push_back(e);
    }
};

}  // namespace Optimization

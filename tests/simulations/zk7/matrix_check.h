// Small column-major matrix helpers and the numpy/scipy peer for the ZK7
// kernel tests.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "simulations/navmath/peer.h"

namespace zk7test {

using Matrix = std::vector<double>;

// C (m x n) = A (m x k) * B (k x n); TransposeA takes A as k x m.
inline Matrix multiply(const Matrix& A, const Matrix& B, int m, int k, int n, bool transpose_a = false)
{
    Matrix C(static_cast<size_t>(m) * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) {
            long double sum = 0;
            for (int p = 0; p < k; ++p)
                sum += static_cast<long double>(transpose_a ? A[p + i * k] : A[i + p * m]) * B[p + j * k];
            C[i + j * m] = static_cast<double>(sum);
        }
    return C;
}

inline double frobenius(const Matrix& A)
{
    long double s = 0;
    for (double v : A)
        s += static_cast<long double>(v) * v;
    return static_cast<double>(std::sqrt(s));
}

inline double distance(const Matrix& A, const Matrix& B)
{
    Matrix d(A.size());
    for (size_t i = 0; i < A.size(); ++i)
        d[i] = A[i] - B[i];
    return frobenius(d);
}

// ||Q^T Q - I|| for the n columns of an m-row Q.
inline double orthogonality(const Matrix& Q, int m, int n)
{
    Matrix G = multiply(Q, Q, n, m, n, true);
    for (int i = 0; i < n; ++i)
        G[i + i * n] -= 1.0;
    return frobenius(G);
}

inline Matrix identity(int n)
{
    Matrix I(static_cast<size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i)
        I[i + i * n] = 1.0;
    return I;
}

// One matrix of the peer and the references that follow it, by tag.
struct PeerCase
{
    std::string                   kind;
    int                           m = 0, n = 0;
    Matrix                        A;
    std::map<std::string, Matrix> ref;
};

// Runs the peer script for a family ("qr", "svd", "norm"); norm records come
// back as cases of kind "norm" with A the vector and ref["norm"] one value.
inline std::vector<PeerCase> peer_cases(const std::string& family, bool& ok)
{
    std::vector<PeerCase> cases;
    const std::string text =
        navmath_test::run_peer(std::string(TL_PYTHON_PATH) + " '" + TL_ZK7_PEER_PATH + "' " + family, "", ok);
    std::istringstream lines(text);
    std::string        line;
    auto read_values = [](std::istringstream& in) {
        Matrix      values;
        std::string word;
        while (in >> word)
            values.push_back(std::strtod(word.c_str(), nullptr));
        return values;
    };
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string        tag;
        in >> tag;
        if (tag == "matrix") {
            PeerCase c;
            in >> c.kind >> c.m >> c.n;
            c.A = read_values(in);
            cases.push_back(c);
        } else if (tag == "norm") {
            PeerCase    c;
            std::string reference;
            c.kind = "norm";
            in >> c.n >> reference;
            c.ref["norm"] = {std::strtod(reference.c_str(), nullptr)};
            c.A           = read_values(in);
            cases.push_back(c);
        } else if (!cases.empty()) {
            int rows = 0, columns = 1;
            in >> rows;
            if (tag != "qr_p" && tag != "svd_s")
                in >> columns;
            cases.back().ref[tag] = read_values(in);
            ok = ok && cases.back().ref[tag].size() == static_cast<size_t>(rows) * columns;
        }
    }
    return cases;
}

}  // namespace zk7test

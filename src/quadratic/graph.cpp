// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/graph.hpp"

#include <cmath>

namespace calvenor {

namespace {
// False for NaN, so a vertex that is not finite never comes within bounds.
bool withinBound(double v) {
    return std::fabs(v) <= vertexBound;
}
} // namespace

// For a=1, b=-400, c=0 the abscissa 200 needs k=4 (200/4 = 50). The ordinate -40000 then carries
// on from that same k up to 667, since 40000/666 is still above 60. vertexX stays 50, the value at
// k=4.
ScaleSearch searchScale(double a, double b, double c) {
    ScaleSearch s;
    int k = 1;
    double v = -b / (2 * a);
    while (!withinBound(v)) {
        if (++k > maxScaleFactor) {
            s.scaleFactor = k;
            // Here v still belongs to k = maxScaleFactor, one less than the k returned, and
            // vertexY keeps its 0.
            s.vertexX = v;
            s.tooLarge = true;
            return s;
        }
        v = -b / (2 * a * k);
    }
    s.vertexX = v;
    double w = (4 * a * c - b * b) / (4 * a * k);
    while (!withinBound(w)) {
        if (++k > maxScaleFactor) {
            s.tooLarge = true;
            break;
        }
        w = (4 * a * c - b * b) / (4 * a * k);
    }
    s.scaleFactor = k;
    s.vertexY = w;
    return s;
}

std::string upperAxisText(int k) {
    return std::to_string(100 * k);
}
std::string lowerAxisText(int k) {
    return std::to_string(-100 * k);
}

std::string vertexLabelText(const QuadraticVertex& vertex) {
    return "(" + vertex.xText + "," + vertex.yText + ")";
}

void Graph::load() {
    m_scaleFactor = 1;
    m_vertexX = 0;
    m_vertexY = 0;
}

void Graph::reset() {
    load();
    erase();
}

void Graph::toggle() {
    m_expanded = !m_expanded;
    if (m_expanded) m_panelVisible = true;
}

bool Graph::search(double a, double b, double c) {
    // The result is stored even when the search fails, so scaleFactor() can then return
    // maxScaleFactor + 1.
    const ScaleSearch s = searchScale(a, b, c);
    m_scaleFactor = s.scaleFactor;
    m_vertexX = s.vertexX;
    m_vertexY = s.vertexY;
    return !s.tooLarge;
}

void Graph::draw(double a, double b, double c, const QuadraticVertex& vertex, const PanelMapping& mapping,
                 PixelBuffer& pixels) {
    const int k = m_scaleFactor;
    m_upperAxis = upperAxisText(k);
    m_lowerAxis = lowerAxisText(k);
    plotParabola(a, b, c, k, mapping, pixels);
    m_vertexLabelVisible = true;
    m_vertexLabel = vertexLabelText(vertex);
    // Divides by the final k; m_vertexX may belong to the smaller k at which the abscissa search
    // stopped.
    m_vertexLabelLeft = vertex.x / k;
    m_vertexLabelTop = vertex.y / k;
}

void Graph::clearPanel() {
    erase();
}

void Graph::erase() {
    m_panelVisible = true;
    // A view keeps its own copy of this count and compares, so the model needs no reference to it.
    ++m_erasures;
    m_vertexLabelVisible = false;
}

} // namespace calvenor

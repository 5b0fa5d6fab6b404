#include "platform/qt/ScrollBoundsObserver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <memory>
#include <vector>

#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

// Areas laid out without being shown: showing a window starts Qt's own threads, which the
// thread checks cannot see into.
class ScrollBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        firstArea = std::make_unique<QScrollArea>();
        secondArea = std::make_unique<QScrollArea>();
        for (QScrollArea* area : {firstArea.get(), secondArea.get()}) area->resize(300, 200);
    }
    // Puts a large widget into the area and lets the area size its scroll bars.
    QWidget* Fill(QScrollArea& area) {
        auto* content = new QWidget;
        content->resize(2000, 1500);
        area.setWidget(content);
        QCoreApplication::sendPostedEvents();
        return content;
    }

    // A hidden area resizes its viewport only once shown: the viewport is told as a shown one is.
    static void ResizeViewport(QScrollArea& area, QSize size) {
        QResizeEvent event(size, area.viewport()->size());
        QCoreApplication::sendEvent(area.viewport(), &event);
    }

    void Count(BoundsChange change) {
        ++changes;
        told.push_back(change);
    }

    std::unique_ptr<QScrollArea> firstArea;
    std::unique_ptr<QScrollArea> secondArea;
    int changes = 0;
    std::vector<BoundsChange> told;
};

TEST_F(ScrollBoundsTest, ScrollingEitherWayOrResizingTheAreaIsAChange) {
    QScrollArea& first = *firstArea;
    QWidget* content = Fill(first);
    ScrollBoundsObserver observer(*content, [this](BoundsChange change) { Count(change); });
    EXPECT_EQ(observer.Area(), &first);

    first.horizontalScrollBar()->setValue(100);
    EXPECT_EQ(changes, 1);
    first.verticalScrollBar()->setValue(50);
    EXPECT_EQ(changes, 2);
    first.verticalScrollBar()->setValue(50);
    EXPECT_EQ(changes, 2) << "the same value again moves nothing";

    ResizeViewport(first, QSize(320, 240));
    EXPECT_EQ(changes, 3) << "the visible part changed size";
    EXPECT_EQ(told, (std::vector<BoundsChange>{BoundsChange::kMoved, BoundsChange::kMoved,
                                               BoundsChange::kResized}));
}

// The observer follows its widget: into an area later, from one area to another, and out of
// them all; once it is gone it hears nothing.
TEST_F(ScrollBoundsTest, FollowsTheWidgetBetweenAreasAndStopsWhenItGoes) {
    QScrollArea& first = *firstArea;
    QScrollArea& second = *secondArea;
    QWidget holder;
    auto* content = new QWidget(&holder);
    content->resize(2000, 1500);
    auto observer = std::make_unique<ScrollBoundsObserver>(
        *content, [this](BoundsChange change) { Count(change); });
    EXPECT_EQ(observer->Area(), nullptr);

    first.setWidget(content);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(observer->Area(), &first);
    changes = 0;
    first.horizontalScrollBar()->setValue(30);
    EXPECT_EQ(changes, 1);

    QWidget* taken = first.takeWidget();
    ASSERT_EQ(taken, content);
    second.setWidget(content);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(observer->Area(), &second);
    Fill(first);
    changes = 0;
    first.horizontalScrollBar()->setValue(60);
    EXPECT_EQ(changes, 0) << "the area it left";
    second.verticalScrollBar()->setValue(40);
    EXPECT_EQ(changes, 1);

    content = second.takeWidget();
    content->setParent(&holder);
    EXPECT_EQ(observer->Area(), nullptr);

    second.setWidget(content);
    QCoreApplication::sendPostedEvents();
    observer.reset();
    changes = 0;
    second.verticalScrollBar()->setValue(80);
    ResizeViewport(second, QSize(100, 100));
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace plx::platform

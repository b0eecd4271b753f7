#pragma once
// The image size dialog: a file-open dialog whose preview area shows the
// size of the highlighted file and a small picture of it.

#include "imagetools/imagepreview.h"

#include <QFileDialog>
#include <QWidget>

class QFrame;
class QLabel;
class QPainter;

namespace imagetools {

class TOpenImages;

// The preview's paint box; it draws what its dialog has measured.
class TPreviewBox : public QWidget {
    Q_OBJECT
public:
    TPreviewBox(TOpenImages &owner, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TOpenImages &owner_;
};

class TOpenImages : public QFileDialog {
    Q_OBJECT
public:
    explicit TOpenImages(QWidget *owner);

    // Shows the dialog and waits until it closes; the result of exec().
    // It opens through the platform's modal windows, where tests answer it.
    int Execute();
    // Whenever the highlighted file changes.
    void DoSelectionChange(const QString &name);
    const ImagePreview &preview() const { return preview_; }
    // Painting of the paint box, onto any painter, in the box's rectangle.
    void PaintBoxPaint(QPainter &painter, const QRect &box) const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildPreviewArea();
    void clearPicture();

    // The controls, each named after its member; tests find them by name.
    QFrame *PicturePanel = nullptr;
    QLabel *PictureLabel = nullptr;
    QFrame *PaintPanel = nullptr;
    TPreviewBox *PaintBox = nullptr;

    ImagePreview preview_;
};

} // namespace imagetools

#ifndef FORMSETUP_H
#define FORMSETUP_H

// Creates a screen's generated form and builds it on the screen, so that the screen's members made from
// the form's widgets can be initialised right after it. The screen owns the form and deletes it.
template <typename Form, typename Screen> Form *setUpForm(Screen *screen)
{
    auto *form = new Form;
    form->setupUi(screen);
    return form;
}

#endif // FORMSETUP_H

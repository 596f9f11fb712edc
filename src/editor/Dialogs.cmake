# The property dialog, its page renderer and pickers, the Qt form of UiServices, About and Variables.

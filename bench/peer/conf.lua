-- The peer program of the front-end benchmark: a window of the app's size, no
-- waiting for the display (frames are paced at 60 Hz by main.lua), no sound.
function love.conf(t)
    t.identity = "tolvenira-bench-peer"
    t.window.title = "peer menu"
    t.window.width = 1000
    t.window.height = 600
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end

// placeholder until the options record lands

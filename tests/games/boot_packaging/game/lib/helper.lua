return "helper loaded"

#pragma once
// Registers the services' component types (ads, reward dispatch, ad screen, cross-promotion).
void RegisterServicesTypes();
